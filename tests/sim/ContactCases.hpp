#pragma once

// Positions of a reactive bead and a partner in a 60 x 60 box, and whether the
// pair is in contact: |4 - d^2| < 0.1600000113248825, strict, in double, on the
// minimum-image distance. Both models use this window (capture in chain growth,
// bonding in step growth).
//
// Offsets in steps of 1/8192 box units make d^2 exact in double, so the window's
// edge itself can be tested: (12614^2 + 9929^2) / 2^26 is exactly
// 4 - 0.1600000113248825. 4 + 0.1600000113248825 is no sum of two such squares,
// so the upper edge is tested one step inside and six steps outside.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

struct ContactCase {
    std::string name;
    double fromX, fromY;  // the reactive bead
    double toX, toY;      // its partner
    bool inContact;
};

inline void PrintTo(const ContactCase& c, std::ostream* out) { *out << c.name; }

inline std::vector<ContactCase> ContactCases() {
    const double step = 1.0 / 8192;
    auto at = [](const char* name, double dx, double dy, bool inContact) {
        return ContactCase{name, 10, 10, 10 + dx, 10 + dy, inContact};
    };
    return {
        at("ExactlyTwo", 2.0, 0.0, true),
        at("ExactlyTwoBelow", 0.0, -2.0, true),
        at("At1_95", 1.95, 0.0, false),
        at("At2_05", -2.05, 0.0, false),
        // 4.16 and 3.84 are inside only because the tolerance is the float 0.4f * 0.4f.
        at("SquaredDistance4_16", std::sqrt(4.16), 0.0, true),
        at("SquaredDistance3_84", 0.0, std::sqrt(3.84), true),
        at("SquaredDistance4_1601", std::sqrt(4.1601), 0.0, false),
        at("SquaredDistance3_8399", 0.0, std::sqrt(3.8399), false),
        at("LowerEdgeIsOutside", 12614 * step, 9929 * step, false),
        at("JustInsideLowerEdge", 14208 * step, 7472 * step, true),
        at("JustInsideUpperEdge", 16675 * step, 1057 * step, true),
        at("JustOutsideUpperEdge", 16641 * step, 1500 * step, false),
        at("SamePosition", 0.0, 0.0, false),
        at("FarAway", 20.0, 0.0, false),
        {"AcrossLeftEdge", 0.5, 30, 58.5, 30, true},
        {"AcrossBottomEdge", 30, 59.5, 30, 1.5, true},
        {"AcrossCorner", 59, 59, std::sqrt(2.0) - 1, std::sqrt(2.0) - 1, true},
    };
}
