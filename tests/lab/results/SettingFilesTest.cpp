// A setting's files from hand-made replica results: the series' rows, with
// a replica that ended at its target carried forward and one stopped by a
// signal not, and what the summary says of a snapshot not every replica
// reached.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "lab/results/SettingFiles.hpp"
#include "tests/lab/support/TestModel.hpp"
#include "tests/support/CaseName.hpp"

namespace {

ReplicaResult Replica(int index, bool complete, std::vector<Sample> samples) {
    ReplicaResult r;
    r.replica = index;
    r.complete = complete;
    r.passes = samples.back().pass;
    r.samples = std::move(samples);
    r.finalCounts = {0, 1};
    return r;
}

// The rows of a CSV text without its header, each without its last column
// (run_id), and the distinct run_ids seen.
std::vector<std::string> RowsWithoutRunId(const std::string& csv, std::vector<std::string>& runIds) {
    std::istringstream in(csv);
    std::string line;
    std::getline(in, line);
    std::vector<std::string> rows;
    while (std::getline(in, line)) {
        const std::size_t comma = line.rfind(',');
        rows.push_back(line.substr(0, comma));
        const std::string id = line.substr(comma + 1);
        if (runIds.empty() || runIds.back() != id) runIds.push_back(id);
    }
    return rows;
}

struct SeriesCase {
    std::string name;
    ReplicaResult second;  // replica 1 of a run of 20 passes sampled every 10, beside a replica 0 that ran to the end
    std::vector<std::string> secondRows;  // replica, pass, conversion, pdi, running
};

class SeriesRows : public ::testing::TestWithParam<SeriesCase> {};

TEST_P(SeriesRows, CarryForwardOnlyAReplicaThatReachedItsTarget) {
    const SeriesCase& c = GetParam();
    LabSettings settings;
    settings.replicas = 2;
    settings.passes = 20;
    settings.sampleEvery = 10;
    settings.untilConversion = 0.8;
    const std::vector<ReplicaResult> results = {
        Replica(0, true, {{0, {0.0, 1.0}}, {10, {0.4, 1.2}}, {20, {0.6, 1.4}}}), c.second};
    std::vector<std::string> runIds;
    const std::vector<std::string> rows = RowsWithoutRunId(SeriesCsv(TwoFigureModel(), settings, results), runIds);
    std::vector<std::string> expected = {"0,0,0,1,1", "0,10,0.4,1.2,1", "0,20,0.6,1.4,1"};
    expected.insert(expected.end(), c.secondRows.begin(), c.secondRows.end());
    EXPECT_EQ(rows, expected);
    ASSERT_EQ(runIds.size(), 1u);  // one run, one id on every row
    EXPECT_EQ(runIds.front().size(), 16u);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SeriesRows,
    ::testing::Values(
        // Stopped at pass 10 on reaching 0.8: held at its last value at pass
        // 20, as no longer running.
        SeriesCase{"reached_target_at_a_sample", Replica(1, true, {{0, {0.0, 1.0}}, {10, {0.8, 1.6}}}),
                   {"1,0,0,1,1", "1,10,0.8,1.6,1", "1,20,0.8,1.6,0"}},
        // Reached it at pass 13, off the schedule: that sample is its own
        // row, and pass 20 holds it; replica 0 has no row at 13.
        SeriesCase{"reached_target_between_samples",
                   Replica(1, true, {{0, {0.0, 1.0}}, {10, {0.7, 1.5}}, {13, {0.8, 1.6}}}),
                   {"1,0,0,1,1", "1,10,0.7,1.5,1", "1,13,0.8,1.6,1", "1,20,0.8,1.6,0"}},
        // Stopped by a signal at pass 10: its later values are unknown.
        SeriesCase{"stopped_by_a_signal", Replica(1, false, {{0, {0.0, 1.0}}, {10, {0.8, 1.6}}}),
                   {"1,0,0,1,1", "1,10,0.8,1.6,1"}}),
    CaseName());

struct SnapshotCase {
    std::string name;
    long reached;  // replicas of 3 that reached conversion 0.5
    std::string note;
};

class SnapshotNotes : public ::testing::TestWithParam<SnapshotCase> {};

TEST_P(SnapshotNotes, SayWhoReachedIt) {
    const SnapshotCase& c = GetParam();
    Aggregate aggregate;
    aggregate.replicas = 3;
    SnapshotEstimate snapshot;
    snapshot.target = 0.5;
    snapshot.pass.count = c.reached;
    EXPECT_EQ(SnapshotNote(snapshot, aggregate), c.note);
}

INSTANTIATE_TEST_SUITE_P(
    Reached, SnapshotNotes,
    ::testing::Values(SnapshotCase{"by_every_replica", 3, ""},
                      SnapshotCase{"by_some", 2,
                                   "the snapshot at conversion 0.5 was reached by 2 of 3 replicas, and its figures "
                                   "are theirs"},
                      SnapshotCase{"by_none", 0,
                                   "the snapshot at conversion 0.5 was reached by no replica of 3; "
                                   "distribution_at_0.5.csv holds its header only"}),
    CaseName());

}  // namespace
