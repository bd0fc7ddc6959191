// The other replicas' files, read as their workers write them: only those of
// this run and complete, each once, pooled; the watched replica's own never.
#include <gtest/gtest.h>

#include <vector>

#include "lab/run_folder/ReplicaFile.hpp"
#include "lab/watch/OtherReplicas.hpp"
#include "tests/lab/support/ScratchFolder.hpp"
#include "tests/lab/support/TestModel.hpp"

namespace {

ReplicaResult Ended(int replica, std::vector<long> counts, bool complete = true) {
    ReplicaResult r;
    r.replica = replica;
    r.complete = complete;
    r.passes = 10;
    r.samples = {Sample{0, {0.0, 1.0}}, Sample{10, {0.5, 1.2}}};
    r.finalCounts = std::move(counts);
    return r;
}

TEST(OtherReplicas, PoolsEachCompleteFileOfTheRunOnceAsItAppears) {
    ScratchFolder folder;
    const LabModel model = TwoFigureModel();
    LabSettings settings;
    settings.replicas = 4;
    settings.passes = 10;
    settings.out = folder.Path();
    OtherReplicas others(model, settings, 0);
    EXPECT_FALSE(others.Refresh()) << "no file yet";

    WriteReplicaFile(folder.Path(), model, settings, Ended(0, {0, 9, 9}));  // the watched one's
    WriteReplicaFile(folder.Path(), model, settings, Ended(1, {0, 1, 2}));
    WriteReplicaFile(folder.Path(), model, settings, Ended(3, {0, 0, 1, 4}, false));  // stopped early
    EXPECT_TRUE(others.Refresh());
    EXPECT_EQ(others.count, 1);
    EXPECT_EQ(others.pooledCounts, (std::vector<long>{0, 1, 2}));

    WriteReplicaFile(folder.Path(), model, settings, Ended(2, {0, 3, 0, 1}));
    EXPECT_TRUE(others.Refresh());
    EXPECT_FALSE(others.Refresh()) << "a file is read once";
    EXPECT_EQ(others.count, 2);
    EXPECT_EQ(others.pooledCounts, (std::vector<long>{0, 4, 2, 1}));
}

}  // namespace
