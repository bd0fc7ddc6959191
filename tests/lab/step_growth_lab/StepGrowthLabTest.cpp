// The step-growth lab in process: figures of hand-built worlds, the program's
// trajectory, seeding, and one regime against theory.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "lab/replica/ReplicaRunner.hpp"
#include "lab/run_folder/ReplicaFile.hpp"
#include "lab/step_growth_lab/StepGrowthLabModel.hpp"
#include "lab/step_growth_lab/StepGrowthSettings.hpp"
#include "sim/Simulation.hpp"
#include "sim/WorldFingerprint.hpp"
#include "tests/lab/support/LabBesideProgram.hpp"
#include "tests/lab/support/ProgramSchedule.hpp"
#include "tests/lab/support/WorldComparison.hpp"
#include "tests/support/BeadBox.hpp"
#include "tests/support/CaseName.hpp"

namespace {

double Figure(const std::vector<double>& figures, const char* name) {
    const auto& names = stepGrowthLabModel.figureNames;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return figures.at(i);
    ADD_FAILURE() << "no figure " << name;
    return 0;
}

TEST(StepGrowthLabObserve, HandBuiltMolecules) {
    // Molecules of 1, 2 and 3 beads, built out of index order: 6 beads, 3 bonds.
    Simulation world(60, 60);
    Bead* a = AddBead(world, 10, 10);
    Bead* b = AddBead(world, 30, 30);
    Bead* c = AddBead(world, 12, 10);
    AddBead(world, 50, 50);
    Bead* d = AddBead(world, 32, 30);
    Bead* e = AddBead(world, 34, 30);
    Bond(c, a);  // c -> a
    Bond(b, d);
    Bond(d, e);
    const Observation seen = stepGrowthLabModel.Observe(world);
    EXPECT_EQ(seen.lengthCounts, (std::vector<long>{0, 1, 1, 1}));
    EXPECT_EQ(Figure(seen.figures, "conversion"), 0.5);  // p = (6 - 3) / 6
    EXPECT_DOUBLE_EQ(Figure(seen.figures, "molecules"), 3);
    EXPECT_DOUBLE_EQ(Figure(seen.figures, "xn"), 2);  // Carothers: 1 / (1 - p)
    EXPECT_DOUBLE_EQ(Figure(seen.figures, "xw"), 14.0 / 6);
    EXPECT_DOUBLE_EQ(Figure(seen.figures, "pdi"), 14.0 / 12);
    EXPECT_DOUBLE_EQ(Figure(seen.figures, "longest"), 3);
    EXPECT_DOUBLE_EQ(Figure(seen.figures, "shortest"), 1);
}

// The reactions k_eff counts: bonds standing, against every molecule's end
// while another molecule is there to bond to.
TEST(StepGrowthLabObserve, BoxReactionsCountEndsWithAnotherMolecule) {
    Simulation world(60, 60);
    AddChain(world, {{10, 10}, {12, 10}, {14, 10}});
    AddBead(world, 40, 40);
    ReactionCount count = stepGrowthLabModel.BoxReactions(world);
    EXPECT_EQ(count.searchingEnds, 2);
    EXPECT_EQ(count.reacted, 2);
    Simulation one(60, 60);
    AddChain(one, {{10, 10}, {12, 10}, {14, 10}});
    count = stepGrowthLabModel.BoxReactions(one);
    EXPECT_EQ(count.searchingEnds, 0);  // its own start is no candidate
    EXPECT_EQ(count.reacted, 2);
}

TEST(StepGrowthLabObserve, ThePanelsSinglePrecisionConversion) {
    // 2 bonds among 3 beads: p is 2/3 in float, as the panel shows it.
    Simulation world(60, 60);
    AddChain(world, {{10, 10}, {12, 10}});
    AddBead(world, 40, 40);
    const Observation seen = stepGrowthLabModel.Observe(world);
    EXPECT_EQ(Figure(seen.figures, "conversion"), static_cast<double>(1.0f / 3.0f));
}

struct TrajectoryCase {
    const char* name;
    int beads, energy, unbonding;  // the panel's values
    long passes;
};

class StepGrowthLabTrajectory : public testing::TestWithParam<TrajectoryCase> {};

TEST_P(StepGrowthLabTrajectory, IsTheProgramsBitForBit) {
    const TrajectoryCase& c = GetParam();
    LabSettings settings;
    settings.beads = c.beads;
    settings.energy = c.energy;
    StepGrowthOf(settings).unbonding = c.unbonding;
    settings.passes = c.passes;
    settings.seed = 314159;
    LabBesideProgram run(stepGrowthLabModel, settings, 2);
    EXPECT_EQ(run.result.passes, c.passes);

    // The program: the panel's start and settings, the frame's schedule.
    Simulation& World = run.program;
    const int P_B = c.energy, P_UB = c.unbonding;
    World.Initialize(c.beads);
    World.SetProbabilities(static_cast<float>(P_B), static_cast<float>(P_UB));
    RunAsTheProgramDoes(World, c.passes);
    ExpectSameWorld(run.lab, World);
    // The replica records the fingerprint of the world it ended with.
    EXPECT_EQ(run.result.worldFingerprint, FingerprintText(WorldFingerprint(World)));
    const int molecules = World.NMolecules();
    EXPECT_EQ(run.result.samples.back().figures[0],
              static_cast<double>(static_cast<float>(World.nBeads - molecules) / static_cast<float>(World.nBeads)));
}

INSTANTIATE_TEST_SUITE_P(PanelSettings, StepGrowthLabTrajectory,
                         testing::Values(TrajectoryCase{"defaults", 300, 50, 0, 100},
                                         TrajectoryCase{"unbonding", 300, 50, 50, 100},
                                         TrajectoryCase{"small_box", 60, 20, 30, 150}),
                         CaseName());

TEST(StepGrowthLabSeeding, AReplicaDependsOnlyOnSeedAndIndex) {
    LabSettings s;
    s.beads = 60;
    s.passes = 30;
    StepGrowthOf(s).unbonding = 40;
    s.seed = 9;
    const nlohmann::json alone = ReplicaToJson(RunReplica(stepGrowthLabModel, s, 1));
    RunReplica(stepGrowthLabModel, s, 0);
    EXPECT_EQ(ReplicaToJson(RunReplica(stepGrowthLabModel, s, 1)), alone);
    s.seed = 10;
    EXPECT_NE(ReplicaToJson(RunReplica(stepGrowthLabModel, s, 1))["samples"], alone["samples"]);
}

}  // namespace
