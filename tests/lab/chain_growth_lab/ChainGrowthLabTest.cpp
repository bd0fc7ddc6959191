// The chain-growth lab in process: figures of hand-built worlds, the
// programs' trajectory, seeding, stopping, and one regime against theory.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

#include <nlohmann/json.hpp>

#include "lab/chain_growth_lab/ChainGrowthLabModel.hpp"
#include "lab/chain_growth_lab/ChainGrowthSettings.hpp"
#include "lab/replica/ReplicaRunner.hpp"
#include "lab/run_folder/ReplicaFile.hpp"
#include "sim/RandomHelper.hpp"
#include "sim/Simulation.hpp"
#include "sim/WorldFingerprint.hpp"
#include "tests/lab/chain_growth_lab/SmallChainGrowthRun.hpp"
#include "tests/lab/support/LabBesideProgram.hpp"
#include "tests/lab/support/ProgramSchedule.hpp"
#include "tests/lab/support/WorldComparison.hpp"
#include "tests/support/BeadBox.hpp"
#include "tests/support/CaseName.hpp"

namespace {

double Figure(const Observation& seen, const char* name) {
    const auto& names = chainGrowthLabModel.figureNames;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return seen.figures.at(i);
    ADD_FAILURE() << "no figure " << name;
    return 0;
}

// Initiators 0, 1, 2 with chains of 1 (waiting), 3 and 4 beads, and 2 free
// beads: 10 beads, 8 of them in chains.
void BuildThreeChains(Simulation& world) {
    for (int j = 0; j < 3; ++j) {
        Bead* initiator = AddBead(world, 5.0 + 10 * j, 5.0);
        initiator->chainID = j;
        initiator->active = true;
    }
    world.nInitiators = 3;
    auto grow = [&](int j, int beads) {
        Bead* end = world.beads[static_cast<size_t>(j)];
        end->active = false;
        for (int k = 1; k <= beads; ++k) {
            Bead* b = AddBead(world, end->x, end->y + 2.0);
            Bond(end, b);
            b->chainID = j;
            end = b;
        }
        end->active = true;
    };
    grow(1, 2);
    grow(2, 3);
    AddBead(world, 50, 50);
    AddBead(world, 50, 55);
}

TEST(ChainGrowthLabObserve, HandBuiltChainsBothWays) {
    Simulation world(60, 60);
    BuildThreeChains(world);
    const Observation seen = chainGrowthLabModel.Observe(world);
    EXPECT_EQ(seen.lengthCounts, (std::vector<long>{0, 1, 0, 1, 1}));
    EXPECT_EQ(Figure(seen, "conversion"), static_cast<double>(0.8f));  // the panel's float 8/10
    EXPECT_DOUBLE_EQ(Figure(seen, "monomer_conversion"), 5.0 / 7);     // (8 - 3) / (10 - 3)
    // All chains, as the panel counts them: lengths 1, 3, 4.
    EXPECT_DOUBLE_EQ(Figure(seen, "chains"), 3);
    EXPECT_DOUBLE_EQ(Figure(seen, "xn"), 8.0 / 3);
    EXPECT_DOUBLE_EQ(Figure(seen, "xw"), 26.0 / 8);
    EXPECT_DOUBLE_EQ(Figure(seen, "pdi"), 26.0 / 8 / (8.0 / 3));
    EXPECT_DOUBLE_EQ(Figure(seen, "longest"), 4);
    EXPECT_DOUBLE_EQ(Figure(seen, "shortest"), 1);
    // Started chains only: 3 and 4.
    EXPECT_DOUBLE_EQ(Figure(seen, "started_chains"), 2);
    EXPECT_DOUBLE_EQ(Figure(seen, "started_xn"), 3.5);
    EXPECT_DOUBLE_EQ(Figure(seen, "started_xw"), 25.0 / 7);
    EXPECT_DOUBLE_EQ(Figure(seen, "started_pdi"), 25.0 / 7 / 3.5);
    EXPECT_DOUBLE_EQ(Figure(seen, "started_shortest"), 3);
    EXPECT_DOUBLE_EQ(Figure(seen, "waiting_fraction"), 1.0 / 3);
}

// The reactions k_eff counts: captures by growing ends (not an initiator's
// start), against the growing ends, while a free bead is left to capture.
TEST(ChainGrowthLabObserve, BoxReactionsCountGrowingEndsWithABeadToCapture) {
    Simulation world(60, 60);
    BuildThreeChains(world);
    ReactionCount count = chainGrowthLabModel.BoxReactions(world);
    EXPECT_EQ(count.searchingEnds, 2);  // the ends of the chains of 3 and 4; the waiting initiator starts, not searches
    EXPECT_EQ(count.reacted, 3);        // 1 + 2 captures after each chain's start
    // The chain of 4 (its end bead 7) captures the two free beads: nothing
    // is left to capture, so no end searches.
    Simulation full(60, 60);
    BuildThreeChains(full);
    Bead* end = full.beads[7];
    for (std::size_t i : {std::size_t{8}, std::size_t{9}}) {
        Bead* b = full.beads[i];
        end->active = false;
        Bond(end, b);
        b->chainID = 2;
        b->active = true;
        end = b;
    }
    count = chainGrowthLabModel.BoxReactions(full);
    EXPECT_EQ(count.searchingEnds, 0);
    EXPECT_EQ(count.reacted, 5);
}

TEST(ChainGrowthLabObserve, AWorldJustPlacedHasOnlyWaitingInitiators) {
    Simulation world(60, 60);
    for (int i = 0; i < 6; ++i) AddBead(world, 4.0 * i + 2, 3);
    for (int j = 0; j < 2; ++j) {
        world.beads[static_cast<size_t>(j)]->chainID = j;
        world.beads[static_cast<size_t>(j)]->active = true;
    }
    world.nInitiators = 2;
    const Observation seen = chainGrowthLabModel.Observe(world);
    EXPECT_DOUBLE_EQ(Figure(seen, "monomer_conversion"), 0);
    EXPECT_DOUBLE_EQ(Figure(seen, "pdi"), 1);
    EXPECT_DOUBLE_EQ(Figure(seen, "started_chains"), 0);
    EXPECT_TRUE(std::isnan(Figure(seen, "started_pdi")));
    EXPECT_DOUBLE_EQ(Figure(seen, "waiting_fraction"), 1);
}

struct TrajectoryCase {
    const char* name;
    int beads, initiators, energy, termination;  // the panel's values
    bool angles;
    long passes;
};

class ChainGrowthLabTrajectory : public testing::TestWithParam<TrajectoryCase> {};

// The program from the same seed: its World of 60 x 60 (scaled with the bead
// count), the panel's start and settings, and the frame's schedule one step
// per frame, until as many passes as the lab ran.
TEST_P(ChainGrowthLabTrajectory, IsTheProgramsBitForBit) {
    const TrajectoryCase& c = GetParam();
    LabSettings settings;
    settings.beads = c.beads;
    ChainGrowthOf(settings).initiators = c.initiators;
    settings.energy = c.energy;
    ChainGrowthOf(settings).termination = c.termination;
    ChainGrowthOf(settings).angles = c.angles;
    settings.passes = c.passes;
    settings.seed = 20261221;
    LabBesideProgram run(chainGrowthLabModel, settings, 3);
    EXPECT_EQ(run.result.passes, c.passes);
    EXPECT_TRUE(run.result.complete);

    Simulation& World = run.program;
    if (!c.angles) World.ignoreAngles = !World.ignoreAngles;  // the Toggle Angles button
    const int P_B = c.energy, P_UB = c.termination;
    World.Initialize(c.beads, c.initiators);
    World.SetProbabilities(static_cast<float>(P_B), static_cast<float>(P_UB / 10000.0));
    RunAsTheProgramDoes(World, c.passes);
    ExpectSameWorld(run.lab, World);
    // The replica records the fingerprint of the world it ended with.
    EXPECT_EQ(run.result.worldFingerprint, FingerprintText(WorldFingerprint(World)));
    // The last sample is the program's own statistics.
    EXPECT_EQ(run.result.samples.back().figures[0], static_cast<double>(World.Conversion()));
    EXPECT_EQ(run.result.samples.back().figures[6], World.LongestChain());
}

INSTANTIATE_TEST_SUITE_P(PanelSettings, ChainGrowthLabTrajectory,
                         testing::Values(TrajectoryCase{"defaults", 300, 5, 50, 0, true, 120},
                                         TrajectoryCase{"living_many", 300, 30, 0, 0, true, 80},
                                         TrajectoryCase{"terminating_no_angles", 120, 12, 10, 100, false, 150}),
                         CaseName());

// Living chains: no termination.
LabSettings SmallRun() { return SmallChainGrowthRun(77, 0); }

TEST(ChainGrowthLabSeeding, AReplicaDependsOnlyOnSeedAndIndex) {
    const LabSettings s = SmallRun();
    const nlohmann::json alone = ReplicaToJson(RunReplica(chainGrowthLabModel, s, 4));
    // Other replicas first, and a stray draw, change nothing.
    RunReplica(chainGrowthLabModel, s, 0);
    uniform(twister);
    normal(twister);
    EXPECT_EQ(ReplicaToJson(RunReplica(chainGrowthLabModel, s, 4)), alone);
    EXPECT_NE(ReplicaToJson(RunReplica(chainGrowthLabModel, s, 5))["final_counts"], alone["final_counts"]);
    LabSettings other = s;
    other.seed = 78;
    EXPECT_NE(ReplicaToJson(RunReplica(chainGrowthLabModel, other, 4))["final_counts"], alone["final_counts"]);
}

TEST(ChainGrowthLabRun, SamplesEveryKPassesAndAtTheEnd) {
    LabSettings s = SmallRun();
    s.passes = 23;
    const ReplicaResult r = RunReplica(chainGrowthLabModel, s, 0);
    std::vector<long> passes;
    for (const Sample& sample : r.samples) passes.push_back(sample.pass);
    EXPECT_EQ(passes, (std::vector<long>{0, 5, 10, 15, 20, 23}));
    EXPECT_EQ(r.samples.back().figures.size(), chainGrowthLabModel.figureNames.size());
}

TEST(ChainGrowthLabRun, StopsAtTheNextPassMarkedIncomplete) {
    const LabSettings s = SmallRun();
    std::atomic<bool> stop{false};
    const ReplicaResult r = RunReplica(chainGrowthLabModel, s, 0, &stop, [&](long passes) {
        if (passes == 7) stop = true;
    });
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.passes, 7);
    EXPECT_EQ(r.samples.back().pass, 7);
}

TEST(ChainGrowthLabRun, UntilConversionAndSnapshots) {
    LabSettings s = SmallRun();
    s.passes = 2000;
    s.untilConversion = 0.6;
    s.snapshotAt = {0.3, 0.5, 0.99};
    const ReplicaResult r = RunReplica(chainGrowthLabModel, s, 1);
    EXPECT_TRUE(r.complete);
    EXPECT_LT(r.passes, 2000);
    EXPECT_GE(r.samples.back().figures[0], 0.6);
    // 0.99 is beyond the stop; the two others were reached on the way, in order.
    ASSERT_EQ(r.snapshots.size(), 2u);
    EXPECT_EQ(r.snapshots[0].target, 0.3);
    EXPECT_GE(r.snapshots[0].conversion, 0.3);
    EXPECT_LE(r.snapshots[0].pass, r.snapshots[1].pass);
    long chains = 0;
    for (long n : r.snapshots[1].lengthCounts) chains += n;
    EXPECT_EQ(chains, ChainGrowthOf(s).initiators);
}

}  // namespace
