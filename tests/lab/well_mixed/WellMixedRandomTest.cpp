// Each model's well-mixed run draws from its own stream of (seed, replica):
// the same replica twice is the same run, another replica another.
#include <gtest/gtest.h>

#include <vector>

#include "lab/well_mixed/WellMixedChainGrowth.hpp"
#include "lab/well_mixed/WellMixedStepGrowth.hpp"
#include "tests/lab/well_mixed/WellMixedRuns.hpp"
#include "tests/support/CaseName.hpp"

namespace {

// A run of the model Run from `setup`, after `passes` passes.
template <class Run>
Run AfterPasses(const WellMixedSetup& setup, int passes) {
    Run run(setup);
    for (int pass = 0; pass < passes; ++pass) run.Pass();
    return run;
}

// The chain of each bead after 500 passes of 5 slowly starting, terminating
// initiators among 300 beads in the programs' box.
std::vector<int> ChainOfEachBead(int replica) {
    WellMixedSetup setup = SetupOf(300, 3600, replica);
    setup.initiators = 5;
    setup.probBond = 0.01f;
    setup.probUnbond = 0.005f;
    return AfterPasses<WellMixedChainGrowth>(setup, 500).chainOf;
}

// The bead bonded after each bead after 300 passes of step growth with
// unbonding, 300 beads in the programs' box.
std::vector<int> NextOfEachBead(int replica) {
    WellMixedSetup setup = SetupOf(300, 3600, replica);
    setup.probUnbond = UnbondingAt(50);
    return AfterPasses<WellMixedStepGrowth>(setup, 300).next;
}

struct SeedingCase {
    const char* name;
    std::vector<int> (*StateAfterRun)(int replica);
};

class WellMixedSeedingTest : public testing::TestWithParam<SeedingCase> {};

TEST_P(WellMixedSeedingTest, SameSeedSameRunOtherReplicaOtherRun) {
    const SeedingCase& c = GetParam();
    EXPECT_EQ(c.StateAfterRun(3), c.StateAfterRun(3));
    EXPECT_NE(c.StateAfterRun(3), c.StateAfterRun(4));
}

INSTANTIATE_TEST_SUITE_P(Models, WellMixedSeedingTest,
                         testing::Values(SeedingCase{"chain_growth", ChainOfEachBead},
                                         SeedingCase{"step_growth", NextOfEachBead}),
                         CaseName());

}  // namespace
