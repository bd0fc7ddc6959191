// Random placement and the chain-growth Initialize: bead counts, initiators,
// overlap rule and the order of the random draws.
#include <gtest/gtest.h>

#include <cmath>

#include "sim/RandomHelper.hpp"
#include "sim/Simulation.hpp"
#include "tests/sim/RandomDraws.hpp"
#include "tests/support/BeadBox.hpp"
#include "tests/support/BoxTest.hpp"
#include "tests/support/CaseName.hpp"

namespace {

struct InitializeCase {
    const char* name;
    int beads;
    int initiators;
    int expectedInitiators;
};

class InitializeTest : public BoxTable<InitializeCase> {};

TEST_P(InitializeTest, PlacesFreeBeadsAndMarksTheFirstAsInitiators) {
    const InitializeCase& c = GetParam();
    SeedRandom(12345);
    ASSERT_TRUE(sim.Initialize(c.beads, c.initiators));

    ASSERT_EQ(sim.nBeads, c.beads);
    ASSERT_EQ(static_cast<int>(sim.beads.size()), c.beads);
    ASSERT_EQ(sim.nInitiators, c.expectedInitiators);
    for (int i = 0; i < sim.nBeads; ++i) {
        const Bead* b = sim.beads[i];
        const bool initiator = i < c.expectedInitiators;
        EXPECT_EQ(b->active, initiator) << "bead " << i;
        EXPECT_EQ(b->chainID, initiator ? i : -1) << "bead " << i;
        EXPECT_EQ(b->next, nullptr);
        EXPECT_EQ(b->prev, nullptr);
        EXPECT_TRUE(b->x >= 0 && b->x < 60 && b->y >= 0 && b->y < 60) << "bead " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, InitializeTest,
                         testing::Values(InitializeCase{"Empty", 0, 0, 0}, InitializeCase{"NoInitiators", 50, 0, 0},
                                         InitializeCase{"SomeInitiators", 50, 5, 5},
                                         InitializeCase{"AllInitiators", 50, 50, 50},
                                         // Out of range requests are clamped, never marking beads that do not exist.
                                         InitializeCase{"MoreInitiatorsThanBeads", 3, 10, 3},
                                         InitializeCase{"InitiatorsWithoutBeads", 0, 4, 0},
                                         InitializeCase{"NegativeInitiators", 5, -2, 0}),
                         CaseName());

TEST(InitializeTest, EmptyBoxStepsWithoutDrawing) {
    SeedRandom(7);
    Simulation sim(60, 60);
    sim.Initialize(0, 0);
    sim.Step();
    EXPECT_EQ(UniformDrawsTaken(7), 0);
}

TEST(InitializeTest, ReplacesThePreviousRun) {
    SeedRandom(12345);
    Simulation sim(60, 60);
    sim.Initialize(20, 20);
    Bond(sim.beads[0], sim.beads[1]);
    sim.Initialize(10, 2);
    ASSERT_EQ(sim.nBeads, 10);
    EXPECT_EQ(sim.nInitiators, 2);
    EXPECT_EQ(CountBonds(sim), 0);
    for (int i = 2; i < sim.nBeads; ++i) {
        EXPECT_FALSE(sim.beads[i]->active);
        EXPECT_EQ(sim.beads[i]->chainID, -1);
    }
}

// A full box: with 300 beads some pairs straddle an edge, so placement that
// ignored the minimum image would put some of them too close.
TEST(InitializeTest, NoTwoCentresCloserThanTwoAcrossEdges) {
    SeedRandom(2024);
    Simulation sim(60, 60);
    sim.Initialize(300, 5);
    for (int i = 0; i < sim.nBeads; ++i)
        for (int j = i + 1; j < sim.nBeads; ++j) {
            double dx = sim.beads[j]->x - sim.beads[i]->x;
            double dy = sim.beads[j]->y - sim.beads[i]->y;
            dx -= 60 * std::round(dx / 60);
            dy -= 60 * std::round(dy / 60);
            ASSERT_GE(dx * dx + dy * dy, 4.0) << "beads " << i << " and " << j;
        }
}

// x is drawn before y, each scaled by its own box length, and a bead placed
// at the first attempt takes exactly two draws.
TEST(InitializeTest, DrawsXThenYPerAttempt) {
    SeedRandom(99);
    Simulation sim(80, 40);
    sim.Initialize(1, 0);
    const std::vector<double> u = UniformDraws(99, 2);
    EXPECT_EQ(sim.beads[0]->x, u[0] * 80);
    EXPECT_EQ(sim.beads[0]->y, u[1] * 40);
    EXPECT_EQ(UniformDrawsTaken(99), 2);
}

// Every attempt that overlaps is drawn again, x and y both.
TEST(InitializeTest, RedrawsBothCoordinatesAfterAnOverlap) {
    // In a 4 x 4 box a second bead lands at least 2 from the first (minimum
    // image) in about one attempt of five.
    const unsigned seed = 5;
    SeedRandom(seed);
    Simulation sim(4, 4);
    sim.Initialize(2, 0);

    auto minimumImage = [](double d) { return d > 2 ? d - 4 : d < -2 ? d + 4 : d; };
    const std::vector<double> u = UniformDraws(seed, 1000);
    const double x0 = u[0] * 4, y0 = u[1] * 4;
    size_t attempt = 2;
    for (; attempt + 1 < u.size(); attempt += 2) {
        const double dx = minimumImage(u[attempt] * 4 - x0);
        const double dy = minimumImage(u[attempt + 1] * 4 - y0);
        if (dx * dx + dy * dy >= 4) break;
    }
    ASSERT_GT(attempt, 2u) << "pick a seed whose second bead overlaps at first";
    EXPECT_EQ(sim.beads[0]->x, x0);
    EXPECT_EQ(sim.beads[0]->y, y0);
    EXPECT_EQ(sim.beads[1]->x, u[attempt] * 4);
    EXPECT_EQ(sim.beads[1]->y, u[attempt + 1] * 4);
    EXPECT_EQ(UniformDrawsTaken(seed), static_cast<int>(attempt) + 2);
}

struct OverlapCase {
    const char* name;
    double beadX, beadY;
    double x, y;
    bool overlapping;
};

class IsOverlappingTest : public BoxTable<OverlapCase> {};

TEST_P(IsOverlappingTest, CentresCloserThanTwoOverlap) {
    const OverlapCase& c = GetParam();
    AddBead(sim, c.beadX, c.beadY);
    EXPECT_EQ(sim.IsOverlapping(sim.nBeads, c.x, c.y), c.overlapping);
    // A bead is never tested against itself.
    EXPECT_FALSE(sim.IsOverlapping(0, c.x, c.y));
}

INSTANTIATE_TEST_SUITE_P(Distances, IsOverlappingTest,
                         testing::Values(OverlapCase{"ExactlyTwoIsAllowed", 10, 10, 12, 10, false},
                                         OverlapCase{"ExactlyTwoBelow", 10, 10, 10, 8, false},
                                         OverlapCase{"JustUnderTwo", 10, 10, 11.999, 10, true},
                                         OverlapCase{"SamePlace", 10, 10, 10, 10, true},
                                         OverlapCase{"AcrossEdgeExactlyTwo", 0.5, 10, 58.5, 10, false},
                                         OverlapCase{"AcrossEdgeCloser", 0.5, 10, 58.6, 10, true},
                                         OverlapCase{"AcrossCorner", 0.5, 0.5, 59.5, 59.5, true}),
                         CaseName());

TEST(IsOverlappingTest, SkipsOnlyTheGivenIndex) {
    Simulation sim(60, 60);
    AddBead(sim, 10, 10);
    AddBead(sim, 30, 30);
    EXPECT_FALSE(sim.IsOverlapping(0, 10.5, 10));
    EXPECT_TRUE(sim.IsOverlapping(1, 10.5, 10));
    EXPECT_FALSE(sim.IsOverlapping(1, 30, 30.5));
    EXPECT_TRUE(sim.IsOverlapping(0, 30, 30.5));
}

}  // namespace
