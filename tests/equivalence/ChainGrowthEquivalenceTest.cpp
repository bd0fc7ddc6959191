// The product's Step and chain-growth pass against the plain reference forms,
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
    int beads;
    int initiators;
    float initiationEnergy;
    float terminationProbability;
    bool ignoreAngles;
};

class ChainGrowthLongRun : public ::testing::TestWithParam<LongRun> {};

// 20,000 steps with a pass every 100, compared after every pass.
TEST_P(ChainGrowthLongRun, MatchesReferenceBitForBit) {
    const LongRun run = GetParam();
    TwinRun twins = SeededTwins(run.seed, [&](Simulation& world) {
        world.Initialize(run.beads, run.initiators);
        world.SetProbabilities(run.initiationEnergy, run.terminationProbability);
        world.ignoreAngles = run.ignoreAngles;
    });
    ASSERT_EQ(twins.LongRunDifference(20000, reference::TryBondingChainGrowth, ProductPass), "");
    // The run did grow chains, so the capture paths were exercised.
    EXPECT_GT(twins.product.Conversion(), 2.0f * run.initiators / run.beads);
}

INSTANTIATE_TEST_SUITE_P(Runs, ChainGrowthLongRun,
                         ::testing::Values(LongRun{"SlowInitiation", 11, 300, 5, 10, 0, false},
                                           LongRun{"FastGrowthAngles", 12, 300, 5, 0, 0.002f, false},
                                           LongRun{"FastGrowthNoAngles", 13, 300, 5, 0, 0.002f, true},
                                           LongRun{"ManyChainsNoTermination", 14, 300, 40, 0, 0, false},
                                           LongRun{"ManyChainsNoAngles", 15, 300, 40, 0, 0, true}),
                         CaseName());

// One Step of a chain end proposed to a point at a bond-length or bend
// limit, for many random layouts and limits.
TEST(NearLimitMoves, MatchReferenceBitForBit) {
    std::mt19937 gen(21);
    for (int trial = 0; trial < 50000; ++trial) {
        const RandomState stream = RandomState::Seeded(1000 + trial);
        Simulation start(60, 60);
        BuildNearLimitChain(start, gen, stream);
        TwinRun twins(start, stream);
        twins.StepBoth();
        const std::string difference = twins.Difference();
        ASSERT_EQ(difference, "") << "trial " << trial << ", maxAngle " << start.maxAngle;
    }
}

// Reaction passes (and a few steps between them) over clusters of beads at
// or near the capture distance, some outside the box.
TEST(NearContactCaptures, MatchReferenceBitForBit) {
    EXPECT_EQ(
        ClusterTrialsDifference(20000, 22, 2000, BuildContactClusterChainGrowth, reference::TryBondingChainGrowth), "");
}

// After a warm-up, Steps and passes allocate nothing, also while chains grow
// and when the world is refilled with the same number of beads.
TEST(ChainGrowthAllocation, StepAndPassAllocateNothing) {
    twister.seed(12345);
    normal.reset();
    Simulation sim(60, 60);
    sim.Initialize(300, 5);
    sim.SetProbabilities(0, 0.001f);
    EXPECT_EQ(AllocationsOverARun(sim), 0);
    EXPECT_GT(sim.Conversion(), 10.0f / 300);
}

}  // namespace
