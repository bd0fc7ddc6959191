// Long step-growth runs over the range of the unbonding setting, each over
// several seeds, with every invariant checked after every reaction pass and
// the moves checked after every Brownian step. The build can lengthen them
// (SoakSettings.hpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "sim/RandomHelper.hpp"
#include "sim/Simulation.hpp"
#include "tests/reliability/SoakRun.hpp"
#include "tests/reliability/SoakSettings.hpp"
#include "tests/support/BoxTest.hpp"
#include "tests/support/Invariants.hpp"
#include "tests/support/MoveTracker.hpp"

namespace {

class StepSoakCase {
public:
    const char* name;
    int beads;
    int P_UB;    // unbonding setting, 0 to 100, passed unscaled as on the panel
    long steps;  // per seed
    int seeds;
};

// The 300-bead sets carry most of the steps, about 10^6 in all.
const StepSoakCase stepSoakCases[] = {
    {"Empty", 0, 0, 5000, 3},
    {"OneBead", 1, 50, 5000, 3},
    {"NeverUnbonds", 300, 0, 60000, 5},
    {"RarelyUnbonds", 300, 1, 50000, 5},
    {"HalfwayUnbonding", 300, 50, 50000, 5},
    {"AlwaysUnbonds", 300, 100, 40000, 4},
};

class StepGrowthSoak : public BoxTable<SoakTrial<StepSoakCase>> {};

TEST_P(StepGrowthSoak, InvariantsHoldThroughoutLongRun) {
    const StepSoakCase& c = GetParam().settings;
    StartSoakTrial(GetParam().seed);
    ASSERT_TRUE(sim.Initialize(c.beads));
    sim.SetProbabilities(50, static_cast<float>(c.P_UB));

    MoveTracker tracker;
    tracker.Reset(sim);
    InvariantInput input{Model::StepGrowth, &tracker, {}, {}};
    ASSERT_EQ(Describe(CheckInvariants(sim, input)), "") << "right after Initialize";

    int molecules = 0;
    int fewestMolecules = c.beads;
    const SoakRun run = RunSoak(sim, tracker, input, SoakSteps(c.steps), [&](InvariantInput& checked) {
        molecules = sim.NMolecules();
        fewestMolecules = std::min(fewestMolecules, molecules);
        checked.molecules = molecules;
    });
    std::printf("%s seed %u: %ld steps, %ld passes checked, %ld moves, %d molecules at the end, fewest %d\n", c.name,
                GetParam().seed, run.stepsRun, run.passes, tracker.movesSeen, molecules, fewestMolecules);
    RecordSoakRun(run);
    EXPECT_EQ(run.failure, "");
}

INSTANTIATE_TEST_SUITE_P(Settings, StepGrowthSoak, ::testing::ValuesIn(SoakTrials(stepSoakCases)), SoakTrialName());

// Restarting a run a thousand times, with molecules grown in between, leaves
// no bead behind: the live block count returns to where it was.
TEST(StepGrowthRestarts, ThousandInitializesDoNotGrowMemory) {
    const int counts[] = {300, 0, 1, 120, 300};
    ExpectRestartsKeepMemoryFlat(50, 0, [&](Simulation& world, int k) { world.Initialize(counts[k]); });
}

}  // namespace
