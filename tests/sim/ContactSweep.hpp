#pragma once

// A pair of beads 2.03 apart - in contact, since |4 - 2.03^2| = 0.1209 is
// below 0.1600000113248825 - slid across the whole box in steps of 0.01, so
// that however a reaction pass lays out the cells of its contact search, many
// positions of the pair straddle a cell boundary, two boundaries, or the box
// edge. The rest of the box's beads sit together at the antipode of the pair,
// far from it: the cells depend on the box and on the bead count, and with
// more beads than the panel allows they are at their narrowest.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "sim/Simulation.hpp"
#include "tests/support/BeadBox.hpp"

struct ContactSweepCase {
    const char* name;
    double box;
    int beads;
    double ux, uy;  // direction from the first bead of the pair to the second
};

inline void PrintTo(const ContactSweepCase& c, std::ostream* out) { *out << c.name; }

inline std::vector<ContactSweepCase> ContactSweepCases() {
    return {
        {"Box60TwoBeadsAlongX", 60, 2, 1, 0},           {"Box60TwoBeadsAlongY", 60, 2, 0, -1},
        {"Box60PanelMostAlongX", 60, 300, -1, 0},       {"Box60PanelMostDiagonal", 60, 300, 0.6, 0.8},
        {"Box60ManyBeadsAlongX", 60, 500, 1, 0},        {"Box60ManyBeadsAlongY", 60, 500, 0, 1},
        {"Box60ManyBeadsDiagonal", 60, 500, 0.8, -0.6}, {"Box10AlongX", 10, 2, 1, 0},
        {"Box10Diagonal", 10, 2, -0.6, -0.8},
    };
}

// A test of one sweep case: `sim` is the case's box with its beads, the pair
// at indices 0 and 1 and the rest after them, all at (0, 0) until the sweep
// places them.
class ContactSweepTest : public testing::TestWithParam<ContactSweepCase> {
protected:
    ContactSweepTest() : sim(GetParam().box, GetParam().box) {
        for (int i = 0; i < GetParam().beads; ++i) AddBead(sim, 0, 0);
    }

    Simulation sim;
};

// Runs the model's reaction pass with the pair at each position along the box
// diagonal (first bead at (t, t)), after reset(sim), and tells whether the
// pass bonded bead 0 to bead 1. Returns the positions where it did not, or "".
template <class Reset>
std::string SweepContactPair(Simulation& sim, const ContactSweepCase& c, Reset reset) {
    std::ostringstream missed;
    missed.precision(17);
    int misses = 0;
    const int positions = static_cast<int>(std::lround(c.box / 0.01));
    for (int k = 0; k < positions; ++k) {
        const double t = k * 0.01;
        double x = t + 2.03 * c.ux;
        double y = t + 2.03 * c.uy;
        sim.ApplyPeriodicity(x, y);
        double fx = t + 0.5 * c.box;
        double fy = t + 0.5 * c.box;
        sim.ApplyPeriodicity(fx, fy);
        sim.beads[0]->x = t;
        sim.beads[0]->y = t;
        sim.beads[1]->x = x;
        sim.beads[1]->y = y;
        for (int i = 2; i < c.beads; ++i) {
            sim.beads[i]->x = fx;
            sim.beads[i]->y = fy;
        }
        reset(sim);
        sim.TryBonding();
        if (sim.beads[0]->next != sim.beads[1] && ++misses <= 5)
            missed << "pair at (" << t << ", " << t << ") and (" << x << ", " << y << ")\n";
    }
    if (misses > 5) missed << "... " << misses << " positions in all\n";
    return missed.str();
}
