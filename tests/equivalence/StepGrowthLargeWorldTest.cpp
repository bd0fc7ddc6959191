// The step-growth pass of large worlds against the plain reference form,
// bit for bit, around the size where it changes its cell list.
#include <gtest/gtest.h>

#include "sim/RandomHelper.hpp"
#include "tests/equivalence/LargeWorld.hpp"
#include "tests/equivalence/NearLimitWorlds.hpp"
#include "tests/equivalence/ReferenceModel.hpp"
#include "tests/equivalence/TwinRun.hpp"
#include "tests/support/CaseName.hpp"

namespace {

class StepGrowthLargeWorld : public ::testing::TestWithParam<LargeWorld> {};

// Beads in clusters at and near the contact distance, in random chains,
// some ends touching their own start, some beads a box length away.
TEST_P(StepGrowthLargeWorld, ClustersMatchReferenceBitForBit) {
    const LargeWorld world = GetParam();
    ASSERT_EQ(LargeClustersDifference(world, 100 + world.seed, BuildLargeClusterStepGrowth, AsLaidOut,
                                      reference::TryBondingStepGrowth),
              "");
}

// The same clusters with every bead inside the box, where the pass's first
// test leaves out the minimum image between cells with no edge between them.
TEST_P(StepGrowthLargeWorld, ClustersInTheBoxMatchReferenceBitForBit) {
    const LargeWorld world = GetParam();
    const auto intoTheBox = [](Simulation& start) {
        for (Bead* b : start.beads) start.ApplyPeriodicity(b->x, b->y);
    };
    ASSERT_EQ(LargeClustersDifference(world, 300 + world.seed, BuildLargeClusterStepGrowth, intoTheBox,
                                      reference::TryBondingStepGrowth),
              "");
}

// A pass over a run of the programs' kind, grown by the product for 300
// steps with a pass every 100, unbonding on.
TEST_P(StepGrowthLargeWorld, RunMatchesReferenceBitForBit) {
    const LargeWorld world = GetParam();
    TwinRun twins = GrownTwins(world, 200 + world.seed, [&](Simulation& start) {
        start.Initialize(world.beads);
        start.SetProbabilities(50, 60);
    });
    twins.Advance(reference::TryBondingStepGrowth, ProductPass);
    ASSERT_EQ(twins.Difference(), "");
    EXPECT_LT(twins.product.NMolecules(), world.beads);  // bonds did form
}

INSTANTIATE_TEST_SUITE_P(Worlds, StepGrowthLargeWorld, ::testing::ValuesIn(LargeWorlds()), CaseName());

// A coordinate too large for the cell list's single-precision first test:
// the pass takes the other cell list, with the same outcome.
TEST(StepGrowthLargeWorldFarBead, MatchesReferenceBitForBit) {
    ASSERT_EQ(FarBeadClustersDifference(BuildLargeClusterStepGrowth, reference::TryBondingStepGrowth), "");
}

}  // namespace
