// Step, the chain-growth pass and placement, one after another on the
// program's random stream, against the standard library's engine and uniform
// distribution and the plain polar method (PlainPolarNormal.hpp) run beside
// them: after every operation the engines are in the same state and the
// normal draws keep the same value, and every draw that the world shows (the
// moves of beads that were free to move, the places of new beads) is the
// reference's value.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "sim/RandomHelper.hpp"
#include "sim/Simulation.hpp"
#include "tests/sim/PlainPolarNormal.hpp"
#include "tests/sim/RandomDraws.hpp"
#include "tests/support/BeadBox.hpp"

namespace {

const double stepScale = 0.10000000149011612;  // 0.1f as a double

class StandardStream {
public:
    std::mt19937 engine;
    PlainPolarNormal normalDraws;
    std::uniform_real_distribution<double> uniformDraws{0.0, 1.0};
};

// A coordinate moved out of the box, brought back as the box's periodicity does.
double Wrapped(double c, double length) {
    if (c >= 0 && c < length) return c;
    while (c < 0) c += length;
    return std::fmod(c, length);
}

// The uniform draws that take the standard engine to the state of `twister`
// (none if it is there already); fails the test if none up to `limit` does.
std::vector<double> UniformsUpToTwister(StandardStream& standard, int limit = 200000) {
    const std::mt19937 target = twister;
    std::vector<double> draws;
    while (!(standard.engine == target)) {
        if (static_cast<int>(draws.size()) > limit) {
            ADD_FAILURE() << "the program's engine is not that many uniform draws ahead";
            break;
        }
        draws.push_back(standard.uniformDraws(standard.engine));
    }
    return draws;
}

void ExpectSameStream(const StandardStream& standard, const std::string& where) {
    EXPECT_TRUE(standard.engine == twister) << where;
    EXPECT_EQ(standard.normalDraws.hasKept, normal.savedAvailable) << where;
    if (standard.normalDraws.hasKept && normal.savedAvailable) {
        EXPECT_EQ(standard.normalDraws.kept, normal.saved) << where;
    }
}

// Beads [first, nBeads) were placed at the last accepted pairs of `draws`:
// their coordinates come in order among the pairs, the last bead from the
// last pair.
void ExpectPlacedFrom(const Simulation& sim, int first, const std::vector<double>& draws, const std::string& where) {
    ASSERT_EQ(draws.size() % 2, 0u) << where;
    std::size_t pair = 0;
    for (int i = first; i < sim.nBeads; ++i) {
        const Bead* b = sim.beads[i];
        while (pair < draws.size() &&
               !(draws[pair] * sim.SizeX == b->x && draws[pair + 1] * sim.SizeY == b->y))
            pair += 2;
        ASSERT_LT(pair, draws.size()) << where << ": bead " << i << " is not at a pair of standard draws";
        pair += 2;
    }
    EXPECT_EQ(pair, draws.size()) << where << ": draws after the last bead's";
}

TEST(SharedStreamTest, StepPassAndPlacementReadTheReferenceStream) {
    const unsigned seed = 20250;
    SeedRandom(seed);
    StandardStream standard{std::mt19937(seed), PlainPolarNormal(), std::uniform_real_distribution<double>(0.0, 1.0)};
    Simulation sim(60, 60);
    sim.Initialize(151, 15);  // an odd bead count: each Step leaves a normal value kept
    ExpectPlacedFrom(sim, 0, UniformsUpToTwister(standard), "Initialize");
    ExpectSameStream(standard, "after Initialize");
    sim.SetProbabilities(2.0f, 0.05f);
    int movedFree = 0;
    for (int round = 0; round < 60; ++round) {
        const std::string where = "round " + std::to_string(round);
        std::vector<double> x0;
        std::vector<double> y0;
        for (const Bead* b : sim.beads) {
            x0.push_back(b->x);
            y0.push_back(b->y);
        }
        sim.Step();
        for (int i = 0; i < sim.nBeads; ++i) {
            const double gx = standard.normalDraws(standard.engine);
            const double gy = standard.normalDraws(standard.engine);
            const Bead* b = sim.beads[i];
            const double x = Wrapped(x0[i] + gx * stepScale, sim.SizeX);
            const double y = Wrapped(y0[i] + gy * stepScale, sim.SizeY);
            const bool free = !b->prev && !b->next;  // moves of free beads are never refused
            if (free) ++movedFree;
            if (free || b->x != x0[i] || b->y != y0[i]) {
                ASSERT_EQ(b->x, x) << where << ", Step, bead " << i;
                ASSERT_EQ(b->y, y) << where << ", Step, bead " << i;
            }
        }
        ExpectSameStream(standard, where + ", after Step");
        sim.TryBonding();
        UniformsUpToTwister(standard);
        ExpectSameStream(standard, where + ", after the pass");
        if (round % 15 == 7) {
            const int first = sim.nBeads;
            sim.PlaceRandomBeads(round % 2 == 0 ? 4 : 5);  // the bead count changes parity
            ExpectPlacedFrom(sim, first, UniformsUpToTwister(standard), where + ", placement");
            ExpectSameStream(standard, where + ", after placement");
        }
    }
    EXPECT_GT(CountBonds(sim), 0) << "the passes bonded nothing";
    EXPECT_GT(movedFree, 1000);
}

}  // namespace
