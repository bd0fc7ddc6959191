/*
 * Checks that MergeRefusal returns an empty text for parts that form one run, and otherwise one
 * exact sentence that names the folders at fault. A case takes the mergeable set from ThreeShards,
 * applies its change and compares the returned text whole. The parts are built in memory as
 * records and replica lists, not loaded from result folders. Rewording a message therefore means
 * changing the table here as well.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lab/sweep/MergeCheck.hpp"
#include "tests/support/CaseName.hpp"

namespace {

// Two settings of three replicas, dealt over three shards. Task t is replica
// t / 2 of setting t % 2, so shard 1 holds tasks 0, 3 (energy=10 r0,
// energy=20 r1), shard 2 tasks 1, 4 (energy=20 r0, energy=10 r2), shard 3
// tasks 2, 5 (energy=10 r1, energy=20 r2).
std::vector<PartFolder> ThreeShards() {
    std::vector<PartFolder> parts;
    // Shards count from 1, as in "shard 1/3", so k also gives the paths s1 to s3, and held is read
    // at k - 1. The record is the same in all three parts apart from its shard, so a case that
    // edits one field creates the only disagreement.
    for (int k = 1; k <= 3; ++k) {
        PartFolder part;
        part.path = "s" + std::to_string(k);
        part.record.program = "chain_growth_lab";
        part.record.version = "v1.0-12-gabc";
        part.record.sources = "0123456789abcdef";
        part.record.seed = 7;
        part.record.settings = {{"beads", 300}, {"energy", 50}, {"termination", 0}};
        part.record.sweep = {"energy=10,20"};
        part.record.folders = {"energy=10", "energy=20"};
        part.record.replicas = 3;
        part.record.shard = Shard{k, 3};
        const int held[3][2] = {{0, 1}, {2, 0}, {1, 2}};  // per shard: replica of energy=10, of energy=20
        part.complete["energy=10"] = {held[k - 1][0]};
        part.complete["energy=20"] = {held[k - 1][1]};
        parts.push_back(part);
    }
    return parts;
}

struct Refusal {
    std::string name;
    // Takes the whole vector, not one part, so that a case can also drop, copy or reorder parts.
    std::function<void(std::vector<PartFolder>&)> change;
    std::string says;  // empty: the parts merge
};

class MergeRefusals : public testing::TestWithParam<Refusal> {};

TEST_P(MergeRefusals, SayWhatKeepsThePartsApart) {
    std::vector<PartFolder> parts = ThreeShards();
    // Edits the local vector built for this case, so one case cannot affect another.
    GetParam().change(parts);
    const std::string refusal = MergeRefusal(parts);
    if (GetParam().says.empty()) {
        EXPECT_EQ(refusal, "");
    } else {
        EXPECT_EQ(refusal, GetParam().says);
    }
}

// Where two records disagree, the later folder and its value come first, with s1 as the one
// compared against: seeds 8 and 7 read "(8, 7)" for s2 and s1. Overlaps name the folders in list
// order instead. The replica numbers follow from held: s1 has replica 1 of energy=20, so adding 0
// collides with s2, while adding 3 goes past the last replica, 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeRefusals,
    testing::Values(
        Refusal{"AllThreeInAnyOrder", [](auto& p) { std::swap(p[0], p[2]); }, ""},
        Refusal{"OneWholeRun",
                [](auto& p) {
                    // A single folder that is shard 1/1 must hold all 2 x 3 = 6 replicas itself,
                    // so the lists are replaced along with the shard. The order 2, 0, 1 shows that
                    // replicas need not be listed ascending.
                    p.resize(1);
                    p[0].record.shard = Shard{1, 1};
                    p[0].complete = {{"energy=10", {0, 1, 2}}, {"energy=20", {2, 0, 1}}};
                },
                ""},
        Refusal{"NoFolders", [](auto& p) { p.clear(); }, "merge: no folders to merge"},
        Refusal{"OtherProgram", [](auto& p) { p[1].record.program = "step_growth_lab"; },
                "merge: s2 and s1 come from different programs (step_growth_lab, chain_growth_lab)"},
        // The same sources from a checkout with, say, an edited README.
        Refusal{"OtherVersionOfTheSameSources", [](auto& p) { p[2].record.version = "v1.0-12-gabc-dirty"; }, ""},
        Refusal{"OtherSources",
                [](auto& p) {
                    // The sources decide the refusal, since a different version alone still merges
                    // in the case above. The version changes too, so the message has to show the
                    // pair that belongs to each folder.
                    p[2].record.sources = "fedcba9876543210";
                    p[2].record.version = "v1.0-13-gdef";
                },
                "merge: s3 and s1 were computed by different sources (sources fedcba9876543210 of version "
                "v1.0-13-gdef, sources 0123456789abcdef of version v1.0-12-gabc)"},
        Refusal{"SourcesNotRecorded", [](auto& p) { p[0].record.sources.clear(); },
                "merge: s2 and s1 were computed by different sources (sources 0123456789abcdef of version "
                "v1.0-12-gabc, sources not recorded of version v1.0-12-gabc)"},
        Refusal{"OtherSeed", [](auto& p) { p[1].record.seed = 8; }, "merge: s2 and s1 have different seeds (8, 7)"},
        Refusal{"OtherSetting", [](auto& p) { p[2].record.settings["termination"] = 100; },
                "merge: s3 and s1 have different settings (termination 100 against 0)"},
        Refusal{"OtherSweep",
                [](auto& p) {
                    // The sweep text and the folder names change together to keep the record
                    // consistent. The replica lists still name energy=20, so the expected text
                    // also settles that the sweep difference is reported, not a stray folder.
                    p[1].record.sweep = {"energy=10,30"};
                    p[1].record.folders = {"energy=10", "energy=30"};
                },
                "merge: s2 and s1 sweep different settings"},
        Refusal{"OtherReplicaCount", [](auto& p) { p[1].record.replicas = 4; },
                "merge: s2 and s1 have different replica counts (4, 3)"},
        Refusal{"OtherSplit",
                [](auto& p) {
                    // The index stays 2, so only the count, 4 against 3, sets the splits apart.
                    p[1].record.shard = Shard{2, 4};
                },
                "merge: s2 and s1 are parts of different splits (shard 2/4, shard 1/3)"},
        Refusal{"SameShardTwice",
                [](auto& p) {
                    // The copy repeats the replica lists of s2 too, yet the message has to name
                    // the shard, not a replica held twice. The new path lets the message tell the
                    // two folders apart.
                    p.push_back(p[1]);
                    p.back().path = "copy";
                },
                "merge: s2 and copy overlap: both are shard 2/3"},
        Refusal{"SameReplicaInTwoParts", [](auto& p) { p[0].complete["energy=20"].push_back(0); },
                "merge: s1 and s2 overlap: both hold replica 0 of energy=20"},
        Refusal{"AReplicaTheRunHasNot", [](auto& p) { p[0].complete["energy=20"].push_back(3); },
                "merge: s1 holds replica 3 of energy=20, which its run does not have"},
        Refusal{"AFolderTheRunHasNot", [](auto& p) { p[0].complete["energy=30"] = {0}; },
                "merge: s1 holds replica 0 of energy=30, which its run does not have"},
        Refusal{"OneShardMissing", [](auto& p) { p.erase(p.begin() + 1); },
                "merge: parts are missing: shard 2/3 is not among the folders"},
        Refusal{"TwoShardsMissing", [](auto& p) { p.resize(1); },
                "merge: parts are missing: shards 2/3, 3/3 are not among the folders"},
        Refusal{"AReplicaMissing", [](auto& p) { p[2].complete["energy=20"].clear(); },
                "merge: parts are missing: replica 2 of energy=20 is not in s3 (shard 3/3)"},
        Refusal{"AReplicaIncomplete",
                [](auto& p) {
                    // Replica 2 is the one s2 holds of energy=10. Moving it to the incomplete
                    // list, rather than only dropping it, is what turns "is not in" into "is
                    // incomplete" with the advice to resume.
                    p[1].complete["energy=10"].clear();
                    p[1].incomplete["energy=10"] = {2};
                },
                "merge: parts are missing: replica 2 of energy=10 in s2 is incomplete (rerun that shard with "
                "--resume)"}),
    CaseName());

}  // namespace
