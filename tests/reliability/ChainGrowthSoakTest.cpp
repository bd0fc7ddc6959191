// Long chain-growth runs over the extremes of the panel's settings, with every
// invariant checked after every reaction pass and the moves checked after
// every Brownian step. TAVIR_SOAK_SCALE lengthens them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "Invariants.hpp"
#include "MoveTracker.hpp"
#include "RandomHelper.hpp"
#include "Simulation.hpp"
#include "SoakRun.hpp"
#include "SoakScale.hpp"

namespace {

class ChainSoakCase {
public:
    const char* name;
    int beads;
    int initiators;
    int P_B;    // initiation energy, as on the panel
    int P_UB;   // termination frequency per ten thousand, as on the panel
    bool angles;
    long steps;
};

void PrintTo(const ChainSoakCase& c, std::ostream* out) { *out << c.name; }

// The 300-bead sets carry most of the steps; the tiny boxes need few to show
// whatever they can show. Together they run more than 10^6 steps.
const ChainSoakCase chainSoakCases[] = {
    {"Empty", 0, 0, 50, 0, true, 20000},
    {"OneFreeBead", 1, 0, 0, 0, true, 20000},
    {"OneInitiatorAlone", 1, 1, 0, 10, false, 20000},
    {"Defaults", 300, 5, 50, 0, true, 90000},
    {"NoInitiators", 300, 0, 0, 10, true, 30000},
    {"OneInitiatorEagerNoAngles", 300, 1, 0, 0, false, 60000},
    {"HalfInitiatorsEager", 300, 150, 0, 0, true, 130000},
    {"HalfInitiatorsEagerNoAngles", 300, 150, 0, 0, false, 130000},
    {"HalfInitiatorsTerminating", 300, 150, 0, 10, true, 110000},
    {"HalfInitiatorsDefaultEnergyNoAngles", 300, 150, 50, 10, false, 110000},
    {"AllInitiators", 300, 300, 0, 0, true, 60000},
    {"InitiationNeverPasses", 300, 150, 1000000, 0, true, 60000},
    {"TerminatesAtOnce", 300, 150, 0, 1000000, false, 80000},
    {"TerminatesAtOnceDefaultEnergy", 300, 5, 50, 1000000, true, 60000},
    {"AllInitiatorsTerminating", 300, 300, 50, 10, false, 40000},
};

class ChainGrowthSoak : public ::testing::TestWithParam<ChainSoakCase> {};

TEST_P(ChainGrowthSoak, InvariantsHoldThroughoutLongRun) {
    const ChainSoakCase& c = GetParam();
    twister.seed(12345);
    Simulation sim(60, 60);
    ASSERT_TRUE(sim.Initialize(c.beads, c.initiators));
    // The panel's conversions: per ten thousand, computed in double.
    sim.SetProbabilities(static_cast<float>(c.P_B), static_cast<float>(c.P_UB / 10000.0));
    sim.ignoreAngles = !c.angles;

    MoveTracker tracker;
    tracker.Reset(sim);
    InvariantInput input{Model::ChainGrowth, &tracker, {}, {}};
    ASSERT_EQ(Describe(CheckInvariants(sim, input)), "") << "right after Initialize";

    const SoakRun run = RunSoak(sim, tracker, input, c.steps * SoakScale(), [&](InvariantInput& checked) {
        checked.chainStatistics =
            ChainStatistics{sim.LongestChain(), sim.ShortestChain(), sim.M_n(), sim.Conversion()};
    });
    std::printf("%s: %ld steps, %ld passes checked, %ld moves, %ld captures placed, longest %d, conversion %f\n",
                c.name, run.stepsRun, run.passes, tracker.movesSeen, tracker.placementsSeen, sim.LongestChain(),
                static_cast<double>(sim.Conversion()));
    RecordProperty("steps", static_cast<int>(run.stepsRun));
    RecordProperty("passes", static_cast<int>(run.passes));
    EXPECT_EQ(run.failure, "");
}

INSTANTIATE_TEST_SUITE_P(Settings, ChainGrowthSoak, ::testing::ValuesIn(chainSoakCases),
                         [](const ::testing::TestParamInfo<ChainSoakCase>& caseInfo) { return caseInfo.param.name; });

// Restarting a run a thousand times, with chains grown in between, leaves no
// bead behind: the live block count returns to where it was after the first.
TEST(ChainGrowthRestarts, ThousandInitializesDoNotGrowMemory) {
    twister.seed(2024);
    Simulation sim(60, 60);
    sim.SetProbabilities(0, 0);
    const int counts[][2] = {{300, 150}, {0, 0}, {1, 1}, {120, 7}, {300, 300}};
    ExpectRestartsKeepMemoryFlat(sim, [&](Simulation& world, int k) { world.Initialize(counts[k][0], counts[k][1]); });
}

}  // namespace
