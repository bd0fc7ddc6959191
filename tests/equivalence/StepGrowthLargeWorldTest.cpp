// The step-growth pass of large worlds against the plain reference form,
// bit for bit, around the size where it changes its cell list.
#include <gtest/gtest.h>

#include <random>

#include "CaseName.hpp"
#include "LargeWorld.hpp"
#include "NearLimitWorlds.hpp"
#include "RandomHelper.hpp"
#include "ReferenceModel.hpp"
#include "TwinRun.hpp"

namespace {

void ReferencePass(Simulation& sim) { reference::TryBondingStepGrowth(sim); }

class StepGrowthLargeWorld : public ::testing::TestWithParam<LargeWorld> {};

// Beads in clusters at and near the contact distance, in random chains,
// some ends touching their own start, some beads a box length away.
TEST_P(StepGrowthLargeWorld, ClustersMatchReferenceBitForBit) {
    const LargeWorld world = GetParam();
    std::mt19937 gen(world.seed);
    Simulation start(world.SizeX(), world.SizeY());
    BuildLargeClusterStepGrowth(start, gen, world.beads, world.SizeX(), world.SizeY());
    TwinRun twins(start, RandomState::Seeded(100 + world.seed));
    ASSERT_EQ(twins.PassRoundsDifference(2, ReferencePass, ProductPass), "");
}

// The same clusters with every bead inside the box, where the pass's first
// test leaves out the minimum image between cells with no edge between them.
TEST_P(StepGrowthLargeWorld, ClustersInTheBoxMatchReferenceBitForBit) {
    const LargeWorld world = GetParam();
    std::mt19937 gen(world.seed);
    Simulation start(world.SizeX(), world.SizeY());
    BuildLargeClusterStepGrowth(start, gen, world.beads, world.SizeX(), world.SizeY());
    for (Bead* b : start.beads) start.ApplyPeriodicity(b->x, b->y);
    TwinRun twins(start, RandomState::Seeded(300 + world.seed));
    ASSERT_EQ(twins.PassRoundsDifference(2, ReferencePass, ProductPass), "");
}

// A pass over a run of the programs' kind, grown by the product for 300
// steps with a pass every 100, unbonding on.
TEST_P(StepGrowthLargeWorld, RunMatchesReferenceBitForBit) {
    const LargeWorld world = GetParam();
    RandomState::Seeded(200 + world.seed).Install();
    Simulation start(world.SizeX(), world.SizeY());
    start.Initialize(world.beads);
    start.SetProbabilities(50, 60);
    for (int step = 1; step <= 300; ++step) {
        start.Step();
        if (step % 100 == 0) start.TryBonding();
    }
    TwinRun twins(start, RandomState::Capture());
    twins.Advance(ReferencePass, ProductPass);
    ASSERT_EQ(twins.Difference(), "");
    EXPECT_LT(twins.product.NMolecules(), world.beads);  // bonds did form
}

INSTANTIATE_TEST_SUITE_P(Worlds, StepGrowthLargeWorld, ::testing::ValuesIn(LargeWorlds()), CaseName());

// A coordinate too large for the cell list's single-precision first test:
// the pass takes the other cell list, with the same outcome.
TEST(StepGrowthLargeWorldFarBead, MatchesReferenceBitForBit) {
    std::mt19937 gen(7);
    Simulation start(346, 346);
    BuildLargeClusterStepGrowth(start, gen, 10000, 346, 346);
    start.beads[5000]->x = 3e6;
    TwinRun twins(start, RandomState::Seeded(107));
    ASSERT_EQ(twins.PassRoundsDifference(2, ReferencePass, ProductPass), "");
}

}  // namespace
