// Aggregation across replicas of hand-made replica results.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lab/statistics/Aggregation.hpp"
#include "tests/lab/support/TestModel.hpp"

namespace {

ReplicaResult Replica(int index, bool complete, std::vector<Sample> samples, std::vector<long> counts) {
    ReplicaResult r;
    r.replica = index;
    r.complete = complete;
    r.passes = samples.empty() ? 0 : samples.back().pass;
    r.samples = std::move(samples);
    r.finalCounts = std::move(counts);
    return r;
}

// Two replicas of a run of 20 passes: replica 0 ran to the end, replica 1
// stopped at pass 10, complete when it stopped on reaching its conversion.
std::vector<ReplicaResult> SecondStoppedAtTen(bool complete) {
    return {
        Replica(0, true, {{0, {0.0, 1.0}}, {10, {0.4, 1.2}}, {20, {0.6, 1.4}}}, {0, 1}),
        Replica(1, complete, {{0, {0.0, 1.0}}, {10, {0.8, 1.6}}}, {0, 1}),
    };
}

TEST(Aggregation, FinalFiguresAndSeriesOverTheReplicasThatHaveThem) {
    const LabModel model = TwoFigureModel();
    LabSettings settings;
    settings.replicas = 2;
    settings.passes = 20;
    settings.untilConversion = 0.8;
    // Replica 1 stopped at pass 10 on reaching its conversion; replica 0 ran to 20.
    const Aggregate a = AggregateReplicas(model, settings, SecondStoppedAtTen(true));
    EXPECT_TRUE(a.complete);
    EXPECT_EQ(a.replicas, 2);
    ASSERT_EQ(a.finalFigures.size(), 2u);
    EXPECT_DOUBLE_EQ(a.finalFigures[0].mean, 0.7);  // 0.6 and 0.8
    EXPECT_DOUBLE_EQ(a.finalFigures[0].standardError, 0.1);
    EXPECT_DOUBLE_EQ(a.finalFigures[1].mean, 1.5);  // 1.4 and 1.6
    ASSERT_EQ(a.series.size(), 3u);
    EXPECT_EQ(a.series[1].pass, 10);
    EXPECT_DOUBLE_EQ(a.series[1].figures[0].mean, 0.6);
    EXPECT_EQ(a.series[1].figures[0].count, 2);
    EXPECT_EQ(a.series[1].running, 2);
    // At pass 20 replica 1 is carried forward at its last value, 0.8.
    EXPECT_EQ(a.series[2].pass, 20);
    EXPECT_EQ(a.series[2].running, 1);
    EXPECT_EQ(a.series[2].figures[0].count, 2);
    EXPECT_DOUBLE_EQ(a.series[2].figures[0].mean, 0.7);
    EXPECT_EQ(FigureIndex(a, "pdi"), 1);
    EXPECT_EQ(FigureIndex(a, "missing"), -1);
}

// A replica stopped by a signal is not carried forward: it did not reach an
// end of its own, and its later values are unknown.
TEST(Aggregation, AReplicaStoppedEarlyIsNotCarriedForward) {
    const LabModel model = TwoFigureModel();
    LabSettings settings;
    settings.replicas = 2;
    settings.passes = 20;
    const Aggregate a = AggregateReplicas(model, settings, SecondStoppedAtTen(false));
    ASSERT_EQ(a.series.size(), 3u);
    EXPECT_EQ(a.series[2].figures[0].count, 1);
    EXPECT_DOUBLE_EQ(a.series[2].figures[0].mean, 0.6);
}

TEST(Aggregation, AMissingOrStoppedReplicaMakesTheRunIncomplete) {
    const LabModel model = TwoFigureModel();
    LabSettings settings;
    settings.replicas = 3;
    const std::vector<ReplicaResult> two = {Replica(0, true, {{0, {0, 1}}}, {0, 1}),
                                            Replica(1, true, {{0, {0, 1}}}, {0, 1})};
    EXPECT_FALSE(AggregateReplicas(model, settings, two).complete);
    std::vector<ReplicaResult> three = two;
    three.push_back(Replica(2, false, {{0, {0, 1}}}, {0, 1}));
    const Aggregate a = AggregateReplicas(model, settings, three);
    EXPECT_FALSE(a.complete);
    EXPECT_EQ(a.completeReplicas, 2);
}

TEST(Aggregation, DistributionFractionsWeighEveryReplicaAlike) {
    // Replica A: two chains of 1 and one of 2 (4 beads); replica B: three chains of 2.
    const DistributionEstimate d = DistributionOf({{0, 2, 1}, {0, 0, 3}});
    ASSERT_EQ(d.rows.size(), 2u);
    EXPECT_EQ(d.replicas, 2);
    const DistributionRow& one = d.rows[0];
    const DistributionRow& two = d.rows[1];
    EXPECT_EQ(one.length, 1);
    EXPECT_DOUBLE_EQ(one.count.mean, 1.0);
    EXPECT_DOUBLE_EQ(one.numberFraction.mean, 1.0 / 3);  // 2/3 and 0
    EXPECT_DOUBLE_EQ(one.numberFraction.standardError, 1.0 / 3);
    EXPECT_DOUBLE_EQ(one.weightFraction.mean, 0.25);     // 2/4 and 0
    EXPECT_DOUBLE_EQ(two.numberFraction.mean, 2.0 / 3);  // 1/3 and 1
    EXPECT_DOUBLE_EQ(two.weightFraction.mean, 0.75);     // 2/4 and 6/6
}

TEST(Aggregation, TheoryChainsLeaveTheShortOnesOut) {
    const LabModel model = TwoFigureModel(2);
    LabSettings settings;
    settings.replicas = 1;
    // Two waiting initiators (chains of 1), chains of 2 and 4.
    const Aggregate a = AggregateReplicas(model, settings, {Replica(0, true, {{0, {0, 1}}}, {0, 2, 1, 0, 1})});
    EXPECT_EQ(a.pooledTheoryCounts, (std::vector<long>{0, 0, 1, 0, 1}));
    ASSERT_EQ(a.finalTheoryChains.rows.size(), 4u);
    EXPECT_DOUBLE_EQ(a.finalTheoryChains.rows[1].numberFraction.mean, 0.5);  // length 2 of {2, 4}
    EXPECT_DOUBLE_EQ(a.finalTheoryChains.rows[3].weightFraction.mean, 4.0 / 6);
    EXPECT_DOUBLE_EQ(a.finalDistribution.rows[0].numberFraction.mean, 0.5);  // length 1 of all four
}

TEST(Aggregation, SnapshotsOverTheReplicasThatReachedThem) {
    const LabModel model = TwoFigureModel();
    LabSettings settings;
    settings.replicas = 2;
    settings.snapshotAt = {0.5, 0.9};
    ReplicaResult a = Replica(0, true, {{0, {0, 1}}}, {0, 1});
    a.snapshots = {Snapshot{0.5, 30, 0.52, {0, 1, 1}}, Snapshot{0.9, 90, 0.91, {0, 0, 1}}};
    ReplicaResult b = Replica(1, true, {{0, {0, 1}}}, {0, 1});
    b.snapshots = {Snapshot{0.5, 50, 0.5, {0, 2}}};
    const Aggregate g = AggregateReplicas(model, settings, {a, b});
    ASSERT_EQ(g.snapshots.size(), 2u);
    EXPECT_DOUBLE_EQ(g.snapshots[0].pass.mean, 40);
    EXPECT_EQ(g.snapshots[0].pass.count, 2);
    EXPECT_EQ(g.snapshots[1].pass.count, 1);
    EXPECT_EQ(g.snapshots[1].distribution.replicas, 1);
}

}  // namespace
