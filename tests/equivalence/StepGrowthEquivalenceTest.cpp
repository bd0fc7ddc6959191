// The product's Step and step-growth pass against the plain reference forms,
// from the same seed, bit for bit.
#include <gtest/gtest.h>

#include "sim/RandomHelper.hpp"
#include "tests/equivalence/AllocationRun.hpp"
#include "tests/equivalence/NearLimitWorlds.hpp"
#include "tests/equivalence/ReferenceModel.hpp"
#include "tests/equivalence/TwinRun.hpp"
#include "tests/support/CaseName.hpp"

namespace {

class LongRun {
public:
    const char* name;
    unsigned seed;
    float bondingEnergy;
    float unbondingSetting;
    bool ignoreAngles;
};

class StepGrowthLongRun : public ::testing::TestWithParam<LongRun> {};

// 20,000 steps with a pass every 100, compared after every pass.
TEST_P(StepGrowthLongRun, MatchesReferenceBitForBit) {
    const LongRun run = GetParam();
    TwinRun twins = SeededTwins(run.seed, [&](Simulation& world) {
        world.Initialize(300);
        world.SetProbabilities(run.bondingEnergy, run.unbondingSetting);
        world.ignoreAngles = run.ignoreAngles;
    });
    ASSERT_EQ(twins.LongRunDifference(20000, reference::TryBondingStepGrowth, ProductPass), "");
    EXPECT_LT(twins.product.NMolecules(), 270);  // bonds did form
}

INSTANTIATE_TEST_SUITE_P(Runs, StepGrowthLongRun,
                         ::testing::Values(LongRun{"Defaults", 31, 50, 0, true},
                                           LongRun{"DefaultsWithAngles", 32, 50, 0, false},
                                           LongRun{"UnbondingNoAngles", 33, 50, 60, true},
                                           LongRun{"UnbondingWithAngles", 34, 50, 60, false}),
                         CaseName());

// Passes (and a few steps between them) over clusters of beads at or near the
// contact distance, with ends touching their own chain's start.
TEST(NearContactBonds, MatchReferenceBitForBit) {
    EXPECT_EQ(ClusterTrialsDifference(20000, 41, 3000, BuildContactClusterStepGrowth, reference::TryBondingStepGrowth),
              "");
}

TEST(StepGrowthAllocation, StepAndPassAllocateNothing) {
    twister.seed(12345);
    normal.reset();
    Simulation sim(60, 60);
    sim.Initialize(300);
    sim.SetProbabilities(50, 60);
    EXPECT_EQ(AllocationsOverARun(sim), 0);
}

}  // namespace
