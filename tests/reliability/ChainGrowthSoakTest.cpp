// Long chain-growth runs over the extremes of the panel's settings, each over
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

class ChainSoakCase {
public:
    const char* name;
    int beads;
    int initiators;
    int P_B;   // initiation energy, as on the panel
    int P_UB;  // termination frequency per ten thousand, as on the panel
    bool angles;
    long steps;  // per seed
    int seeds;
};

// Seeds and steps. Some faults strike only at a rare event, and a soak finds
// them only if it makes that event often enough. A bonded pair that froze (a
// captured bead left one box length outside while its captor crossed back)
// struck at a capture on the continuation of a chain: in about one default
// run in seven by 600,000 steps as first seen, and in 4 of about 17,600 such
// captures when measured again with that placement rule, once in 4,400. A
// default run makes about 284 of them by 600,000 steps, so at the first rate
// a fault strikes each with a probability p where (1 - p)^284 = 6/7, about
// 5.4e-4, once in 1,850. Such captures come fastest early in a run with many
// eager initiators: ThirtyChainsGrowing makes about 115 in 12,000 steps and
// SixtyChainsGrowingNoAngles about 120 in 10,000 (a default run, 35 in
// 60,000). The whole table makes about 22,000 (the sum of "captures placed"
// below). A fault at the first rate escapes them all with probability
// (6/7)^(22,000 / 284), below 10^-5; at the measured rate, with probability
// exp(-22,000 / 4,400), below 1 %. Counted in default runs of 600,000 steps
// instead, the first odds would take about 78 of them.
//
// The other cases reach the other states (no initiators, all initiators,
// instant termination, no initiation) over a few seeds each; the default
// settings run longest.
const ChainSoakCase chainSoakCases[] = {
    {"Empty", 0, 0, 50, 0, true, 5000, 3},
    {"OneFreeBead", 1, 0, 0, 0, true, 5000, 3},
    {"OneInitiatorAlone", 1, 1, 0, 10, false, 5000, 3},
    {"Defaults", 300, 5, 50, 0, true, 60000, 8},
    {"NoInitiators", 300, 0, 0, 10, true, 10000, 3},
    {"OneInitiatorEagerNoAngles", 300, 1, 0, 0, false, 30000, 4},
    {"HalfInitiatorsEager", 300, 150, 0, 0, true, 15000, 4},
    {"HalfInitiatorsEagerNoAngles", 300, 150, 0, 0, false, 15000, 4},
    {"HalfInitiatorsTerminating", 300, 150, 0, 10, true, 15000, 4},
    {"HalfInitiatorsDefaultEnergyNoAngles", 300, 150, 50, 10, false, 30000, 4},
    {"AllInitiators", 300, 300, 0, 0, true, 10000, 3},
    {"InitiationNeverPasses", 300, 150, 1000000, 0, true, 10000, 3},
    {"TerminatesAtOnce", 300, 150, 0, 1000000, false, 10000, 3},
    {"TerminatesAtOnceDefaultEnergy", 300, 5, 50, 1000000, true, 10000, 3},
    {"AllInitiatorsTerminating", 300, 300, 50, 10, false, 10000, 3},
    {"ThirtyChainsGrowing", 300, 30, 0, 0, true, 12000, 100},
    {"SixtyChainsGrowingNoAngles", 300, 60, 0, 0, false, 10000, 80},
};

class ChainGrowthSoak : public BoxTable<SoakTrial<ChainSoakCase>> {};

TEST_P(ChainGrowthSoak, InvariantsHoldThroughoutLongRun) {
    const ChainSoakCase& c = GetParam().settings;
    StartSoakTrial(GetParam().seed);
    ASSERT_TRUE(sim.Initialize(c.beads, c.initiators));
    // The panel's conversions: per ten thousand, computed in double.
    sim.SetProbabilities(static_cast<float>(c.P_B), static_cast<float>(c.P_UB / 10000.0));
    sim.ignoreAngles = !c.angles;

    MoveTracker tracker;
    tracker.Reset(sim);
    InvariantInput input{Model::ChainGrowth, &tracker, {}, {}};
    ASSERT_EQ(Describe(CheckInvariants(sim, input)), "") << "right after Initialize";

    const SoakRun run = RunSoak(sim, tracker, input, SoakSteps(c.steps), [&](InvariantInput& checked) {
        checked.chainStatistics = ChainStatistics{sim.LongestChain(), sim.ShortestChain(), sim.M_n(), sim.Conversion()};
    });
    std::printf(
        "%s seed %u: %ld steps, %ld passes checked, %ld moves, %ld captures placed, longest %d, "
        "conversion %f\n",
        c.name, GetParam().seed, run.stepsRun, run.passes, tracker.movesSeen, tracker.placementsSeen,
        sim.LongestChain(), static_cast<double>(sim.Conversion()));
    RecordSoakRun(run);
    RecordProperty("capturesPlaced", static_cast<int>(tracker.placementsSeen));
    EXPECT_EQ(run.failure, "");
}

INSTANTIATE_TEST_SUITE_P(Settings, ChainGrowthSoak, ::testing::ValuesIn(SoakTrials(chainSoakCases)), SoakTrialName());

// Restarting a run a thousand times, with chains grown in between, leaves no
// bead behind: the live block count returns to where it was after the first.
TEST(ChainGrowthRestarts, ThousandInitializesDoNotGrowMemory) {
    const int counts[][2] = {{300, 150}, {0, 0}, {1, 1}, {120, 7}, {300, 300}};
    ExpectRestartsKeepMemoryFlat(0, 0, [&](Simulation& world, int k) { world.Initialize(counts[k][0], counts[k][1]); });
}

}  // namespace
