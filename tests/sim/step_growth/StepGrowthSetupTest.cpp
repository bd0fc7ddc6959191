// The step-growth box: Initialize without initiators, the probabilities, and
// moves tested for bond lengths only.
#include <gtest/gtest.h>

#include "sim/RandomHelper.hpp"
#include "sim/Simulation.hpp"
#include "tests/sim/RandomDraws.hpp"
#include "tests/support/BeadBox.hpp"
#include "tests/support/BoxTest.hpp"

namespace {

// Checks how Initialize fills and clears a step-growth box, how settings become probabilities, and
// that Step judges a move by its bond lengths and not its bend. Tests of random behaviour seed the
// source first, then draw from the same seed through the RandomDraws helpers to predict exact
// coordinates. The constant below turns a normal draw into a displacement. It has the widened
// single-precision value because a plain 0.1 would differ in the ninth decimal and break the exact
// comparisons.
const double stepScale = 0.10000000149011612;  // 0.1f as a double

class StepGrowthInitializeTest : public BoxTable<int> {};

TEST_P(StepGrowthInitializeTest, PlacesFreeBeadsOnly) {
    const int n = GetParam();
    SeedRandom(8);
    ASSERT_TRUE(sim.Initialize(n));
    // A count of -5 or 0 must still succeed and leave an empty box, so the loop over the beads
    // then does nothing.
    const int expected = n > 0 ? n : 0;
    ASSERT_EQ(sim.nBeads, expected);
    ASSERT_EQ(static_cast<int>(sim.beads.size()), expected);
    EXPECT_EQ(sim.nInitiators, 0);
    EXPECT_TRUE(sim.ignoreAngles);
    for (int i = 0; i < sim.nBeads; ++i) {
        const Bead* b = sim.beads[i];
        EXPECT_FALSE(b->active);
        EXPECT_EQ(b->chainID, -1);
        EXPECT_EQ(b->next, nullptr);
        EXPECT_EQ(b->prev, nullptr);
        EXPECT_TRUE(b->x >= 0 && b->x < 60 && b->y >= 0 && b->y < 60);
        EXPECT_FALSE(sim.IsOverlapping(i, b->x, b->y)) << "bead " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, StepGrowthInitializeTest, testing::Values(-5, 0, 1, 50, 300));

// A single bead has nothing to overlap, so its placement takes exactly two draws. The unequal
// sides, 80 and 40, would reveal swapped axes.
TEST(StepGrowthInitializeTest, DrawsXThenY) {
    SeedRandom(99);
    Simulation sim(80, 40);
    sim.Initialize(1);
    const std::vector<double> u = UniformDraws(99, 2);
    EXPECT_EQ(sim.beads[0]->x, u[0] * 80);
    EXPECT_EQ(sim.beads[0]->y, u[1] * 40);
    EXPECT_EQ(UniformDrawsTaken(99), 2);
}

TEST(StepGrowthInitializeTest, SecondInitializeRemovesAllBonds) {
    SeedRandom(8);
    Simulation sim(60, 60);
    sim.Initialize(30);
    // Links beads 0 to 9 into one chain with nine bonds.
    for (int i = 0; i + 1 < 10; ++i) Bond(sim.beads[i], sim.beads[i + 1]);
    sim.Initialize(30);
    EXPECT_EQ(sim.nBeads, 30);
    EXPECT_EQ(CountBonds(sim), 0);
    // CountBonds sees only `next`, so leftover `prev` links need their own check.
    for (const Bead* b : sim.beads) EXPECT_EQ(b->prev, nullptr);
}

// A run of steps and reaction passes makes bonds but never uses the
// chain-growth fields.
TEST(StepGrowthInitializeTest, RunNeverMarksActiveBeadsOrInitiators) {
    SeedRandom(8);
    Simulation sim(60, 60);
    sim.Initialize(300);
    // Setting 0 makes bonding certain, while 50 gives unbonding a chance of about 0.01 in each
    // trial.
    sim.SetProbabilities(0, 50);
    int bondsSeen = 0;
    for (int pass = 0; pass < 20; ++pass) {
        for (int step = 0; step < 100; ++step) sim.Step();
        sim.TryBonding();
        bondsSeen += CountBonds(sim);
    }
    EXPECT_GT(bondsSeen, 0);
    EXPECT_TRUE(BondsAreSymmetric(sim));
    EXPECT_EQ(sim.nInitiators, 0);
    for (const Bead* b : sim.beads) {
        EXPECT_FALSE(b->active);
        EXPECT_EQ(b->chainID, -1);
    }
}

class StepGrowthStepTest : public BoxTest {};

// With angles ignored, a sharply folded chain end still moves when its
// bonds allow.
TEST_F(StepGrowthStepTest, IgnoresBondAngles) {
    const unsigned seed = 777;
    Bead* end = AddBead(sim, 10.2, 10.8);
    Bead* p = AddBead(sim, 12, 10);
    Bead* q = AddBead(sim, 10, 10);
    Bond(q, p);
    Bond(p, end);
    // Any bend would exceed a limit of 0 if Step consulted it.
    sim.maxAngle = 0;
    const std::vector<double> g = NormalDraws(seed, 2);
    const double x = 10.2 + g[0] * stepScale;
    const double y = 10.8 + g[1] * stepScale;
    // These two assertions secure the premise: the trial position keeps the bond length but is
    // bent by more than 90 degrees. The end bead was added first, so it has index 0 and takes the
    // first two normal draws.
    ASSERT_TRUE(sim.BondsSatisfied(0, x, y));
    ASSERT_GT(sim.ComputeAngle(end, x, y), 90);

    SeedRandom(seed);
    sim.Step();
    EXPECT_EQ(end->x, x);
    EXPECT_EQ(end->y, y);
}

struct UnbondingCase {
    float setting;
    float probUnbond;  // to the digits given
    float tolerance;   // half a unit in the last digit given
};

void PrintTo(const UnbondingCase& c, std::ostream* out) { *out << "setting " << c.setting; }

class StepGrowthProbabilitiesTest : public BoxTable<UnbondingCase> {};

// probUnbond = e^((setting - 100) / 10.86), except that the setting 0 switches
// unbonding off.
TEST_P(StepGrowthProbabilitiesTest, UnbondingSetting) {
    const UnbondingCase& c = GetParam();
    sim.SetProbabilities(50, c.setting);
    EXPECT_NEAR(sim.probUnbond, c.probUnbond, c.tolerance) << "setting " << c.setting;
}

// The formula would give about 0.0001 at setting 0, but that row demands exactly 0. At 100 the
// exponent is 0, so the result must be exactly 1.
INSTANTIATE_TEST_SUITE_P(Settings, StepGrowthProbabilitiesTest,
                         testing::Values(UnbondingCase{0, 0, 0}, UnbondingCase{1, 0.000109891f, 5e-10f},
                                         UnbondingCase{10, 0.000251695f, 5e-10f}, UnbondingCase{25, 0.00100168f, 5e-9f},
                                         UnbondingCase{50, 0.0100112f, 5e-8f}, UnbondingCase{75, 0.100056f, 5e-7f},
                                         UnbondingCase{90, 0.398196f, 5e-7f}, UnbondingCase{99, 0.912031f, 5e-7f},
                                         UnbondingCase{100, 1, 0}));

// Bonding runs the opposite way to unbonding: 0 gives certainty and a higher setting lowers the
// chance.
TEST(StepGrowthProbabilitiesTest, BondingEnergy) {
    Simulation sim(60, 60);
    sim.SetProbabilities(0, 0);
    EXPECT_EQ(sim.probBond, 1.0f);
    EXPECT_EQ(sim.probUnbond, 0.0f);
    sim.SetProbabilities(50, 0);
    EXPECT_NEAR(sim.probBond, 0.0100112, 5e-8);
    EXPECT_EQ(sim.probUnbond, 0.0f);
}

}  // namespace
