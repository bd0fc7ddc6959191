// A replica stepped a few Brownian steps at a time, as a live view steps it
// frame by frame, is the replica the workers run in one go: the same
// samples, histograms and files, complete or stopped; and its snapshot hook
// sees the figures the samples record, at the passes it asked for.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lab/chain_growth_lab/ChainGrowthLabModel.hpp"
#include "lab/replica/ReplicaRunner.hpp"
#include "lab/replica/ReplicaStepper.hpp"
#include "lab/run_folder/ReplicaFile.hpp"
#include "sim/Simulation.hpp"
#include "tests/lab/chain_growth_lab/SmallChainGrowthRun.hpp"
#include "tests/support/CaseName.hpp"

namespace {

// Terminating chains: 200 per ten thousand passes.
LabSettings SmallSteppedRun() { return SmallChainGrowthRun(91, 200); }

struct FrameCase {
    std::string name;
    int stepsPerFrame;
};

class SteppedReplica : public testing::TestWithParam<FrameCase> {};

TEST_P(SteppedReplica, IsTheReplicaRunInOneGo) {
    const LabSettings s = SmallSteppedRun();
    const nlohmann::json whole = ReplicaToJson(RunReplica(chainGrowthLabModel, s, 3));
    Simulation world(s.BoxSide(), s.BoxSide());
    ReplicaStepper run(world, chainGrowthLabModel, s, 3);
    while (!run.Done())
        for (int i = 0; i < GetParam().stepsPerFrame; ++i) run.Step();
    EXPECT_EQ(ReplicaToJson(run.Finish()), whole);
}

TEST_P(SteppedReplica, StoppedBetweenFramesIsTheReplicaStoppedAtThatPass) {
    const LabSettings s = SmallSteppedRun();
    Simulation world(s.BoxSide(), s.BoxSide());
    ReplicaStepper run(world, chainGrowthLabModel, s, 3);
    while (run.Passes() < 7)
        for (int i = 0; i < GetParam().stepsPerFrame; ++i) run.Step();
    const long stoppedAt = run.Passes();
    std::atomic<bool> stop{false};
    const ReplicaResult alone = RunReplica(chainGrowthLabModel, s, 3, &stop, [&](long passes) {
        if (passes == stoppedAt) stop = true;
    });
    const ReplicaResult stepped = run.Finish();
    EXPECT_FALSE(stepped.complete);
    EXPECT_EQ(ReplicaToJson(stepped), ReplicaToJson(alone));
}

// The programs' default of 250 steps a frame, a frame shorter than the steps
// between passes, and single steps.
INSTANTIATE_TEST_SUITE_P(Frames, SteppedReplica,
                         testing::Values(FrameCase{"programs_default", 250}, FrameCase{"short_frames", 37},
                                         FrameCase{"single_steps", 1}),
                         CaseName());

// Equal figure by figure, a NaN (a figure with no chains to measure) equal to a NaN.
testing::AssertionResult SameFigures(const std::vector<double>& a, const std::vector<double>& b) {
    bool same = a.size() == b.size();
    for (std::size_t i = 0; same && i < a.size(); ++i) same = a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i]));
    if (same) return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(a) << " against " << testing::PrintToString(b);
}

TEST(ReplicaStepperHook, SeesTheSampledFiguresAtTheStartEveryKPassesAndAtTheEnd) {
    LabSettings s = SmallSteppedRun();
    s.passes = 20;
    Simulation world(s.BoxSide(), s.BoxSide());
    ReplicaStepper run(world, chainGrowthLabModel, s, 0);
    std::vector<ReplicaSnapshot> seen;
    run.SetSnapshotHook(3, [&](const ReplicaSnapshot& snapshot) { seen.push_back(snapshot); });
    while (!run.Done()) run.Step();
    const ReplicaResult result = run.Finish();

    std::vector<long> passes;
    for (const ReplicaSnapshot& snapshot : seen) passes.push_back(snapshot.pass);
    EXPECT_EQ(passes, (std::vector<long>{0, 3, 6, 9, 12, 15, 18, 20}));
    EXPECT_TRUE(seen.back().done);
    EXPECT_FALSE(seen.front().done);
    // Passes 0 and 15 are sampled (every 5) and hooked (every 3); 20 ends the run.
    EXPECT_TRUE(SameFigures(seen[0].figures, result.samples[0].figures));
    EXPECT_TRUE(SameFigures(seen[5].figures, result.samples[3].figures));
    EXPECT_TRUE(SameFigures(seen.back().figures, result.samples.back().figures));
    EXPECT_EQ(seen.back().lengthCounts, result.finalCounts);
}

}  // namespace
