/*
 * Decides whether a set of part folders can be joined into one run and words the reason when they
 * cannot. MergeRefusal compares every record with the first folder's, then runs four checks in a
 * fixed order and stops at the first that returns text; an empty string means no objection. The
 * two overlap checks also fill the indexes, shard index to part and (setting folder, replica) to
 * part, that the two checks for missing work read afterwards. Those indexes hold pointers into the
 * caller's vector, so it must stay unchanged while they are in use.
 */
#include "lab/sweep/MergeCheck.hpp"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "lab/disk/JsonText.hpp"

namespace {

// The first top-level setting whose value differs, as "NAME A against B".
std::string FirstDifference(const nlohmann::json& a, const nlohmann::json& b) {
    // Two objects are searched key by key so that the message names one setting; any other pair of
    // values is printed whole by the last line.
    if (a.is_object() && b.is_object()) {
        for (auto item = a.begin(); item != a.end(); ++item) {
            if (!b.contains(item.key())) return item.key() + " " + JsonText(item.value()) + " against none";
            if (b.at(item.key()) != item.value()) {
                return item.key() + " " + JsonText(item.value()) + " against " + JsonText(b.at(item.key()));
            }
        }
        // Reached only when every key of a is in b with an equal value, so what is left to find is
        // a key that b alone has.
        for (auto item = b.begin(); item != b.end(); ++item) {
            if (!a.contains(item.key())) return item.key() + " none against " + JsonText(item.value());
        }
    }
    return JsonText(a) + " against " + JsonText(b);
}

// "sources 1f2e3d4c5b6a7980 of version v1.2-dirty".
std::string SourcesText(const RunRecord& record) {
    return "sources " + (record.sources.empty() ? std::string("not recorded") : record.sources) + " of version " +
           record.version;
}

std::string Quote(const PartFolder& part) { return part.path; }

// An empty folder name is worded as the run itself, so that messages never show a blank name.
std::string Setting(const std::string& folder) { return folder.empty() ? "the run" : folder; }

// Whether `replicas` lists the replica under its setting's folder.
bool Lists(const std::map<std::string, std::vector<int>>& replicas, const std::string& folder, int replica) {
    // A setting folder without an entry counts as an empty list.
    const auto found = replicas.find(folder);
    return found != replicas.end() && std::find(found->second.begin(), found->second.end(), replica) != found->second.end();
}

}  // namespace

std::string RunDifference(const RunRecord& other, const RunRecord& one) {
    // The comparisons run from the broadest difference to the narrowest, and only the first one
    // found is reported: records that differ in both sources and seed are said to differ in
    // sources.
    if (other.program != one.program) {
        return "come from different programs (" + other.program + ", " + one.program + ")";
    }
    if (other.sources != one.sources) {
        return "were computed by different sources (" + SourcesText(other) + ", " + SourcesText(one) + ")";
    }
    if (other.seed != one.seed) {
        return "have different seeds (" + std::to_string(other.seed) + ", " + std::to_string(one.seed) + ")";
    }
    if (other.settings != one.settings) {
        return "have different settings (" + FirstDifference(other.settings, one.settings) + ")";
    }
    // Later checks take the folder list and replica count from the first record alone, which holds
    // for all parts only because of this comparison and the next.
    if (other.sweep != one.sweep || other.folders != one.folders) return "sweep different settings";
    if (other.replicas != one.replicas) {
        return "have different replica counts (" + std::to_string(other.replicas) + ", " +
               std::to_string(one.replicas) + ")";
    }
    // Only the count is compared, since the index has to differ between parts: shards 1 and 2 of 4
    // belong together, shard 1 of 4 and shard 2 of 3 do not.
    if (other.shard.count != one.shard.count) {
        return "are parts of different splits (shard " + other.shard.Text() + ", shard " + one.shard.Text() + ")";
    }
    return "";
}

namespace {

using PartsByIndex = std::map<int, const PartFolder*>;
using Holders = std::map<std::pair<std::string, int>, const PartFolder*>;

// Distinct parts: each shard once, filed by its index.
std::string OverlappingShards(const std::vector<PartFolder>& parts, PartsByIndex& byIndex) {
    for (const PartFolder& part : parts) {
        // A taken key leaves the map as it was, so the iterator then points at the earlier part
        // and the message can name both folders.
        const auto [at, fresh] = byIndex.emplace(part.record.shard.index, &part);
        if (!fresh) {
            return "merge: " + Quote(*at->second) + " and " + Quote(part) + " overlap: both are shard " +
                   part.record.shard.Text();
        }
    }
    return "";
}

// No (setting, replica) twice, and none outside its run: each filed by the
// part that holds it.
std::string OverlappingReplicas(const std::vector<PartFolder>& parts, Holders& holder) {
    // Needs at least one part; MergeRefusal has returned before this for an empty list.
    const RunRecord& one = parts.front().record;
    const std::set<std::string> folders(one.folders.begin(), one.folders.end());
    for (const PartFolder& part : parts) {
        // Complete and incomplete replicas go into the same index, so one that is complete in one
        // folder and incomplete in another is still an overlap.
        for (const auto* found : {&part.complete, &part.incomplete}) {
            for (const auto& [folder, replicas] : *found) {
                for (const int replica : replicas) {
                    // Replicas count from 0: a run of 4 has 0 to 3, and 4 is refused here.
                    if (folders.count(folder) == 0 || replica < 0 || replica >= one.replicas) {
                        return "merge: " + Quote(part) + " holds replica " + std::to_string(replica) + " of " +
                               Setting(folder) + ", which its run does not have";
                    }
                    const auto [at, fresh] = holder.emplace(std::make_pair(folder, replica), &part);
                    if (!fresh) {
                        return "merge: " + Quote(*at->second) + " and " + Quote(part) + " overlap: both hold replica " +
                               std::to_string(replica) + " of " + Setting(folder);
                    }
                }
            }
        }
    }
    return "";
}

// Every part present.
std::string MissingShards(const RunRecord& one, const PartsByIndex& byIndex) {
    std::string missing;
    int missingCount = 0;
    // Shard indices count from 1. With a count of 4 and shards 1 and 3 given, shards 2 and 4 are
    // listed and the sentence turns plural.
    for (int index = 1; index <= one.shard.count; ++index) {
        if (byIndex.count(index) == 0) {
            missing += (missing.empty() ? "" : ", ") + Shard{index, one.shard.count}.Text();
            ++missingCount;
        }
    }
    if (missingCount == 0) return "";
    return "merge: parts are missing: shard" + std::string(missingCount > 1 ? "s " : " ") + missing +
           (missingCount > 1 ? " are" : " is") + " not among the folders";
}

// Every task of every part complete on disk, with its well-mixed file.
std::string MissingTasks(const RunRecord& one, const PartsByIndex& byIndex, const Holders& holder) {
    for (std::size_t task = 0; task < one.TaskCount(); ++task) {
        const std::string& folder = one.folders[one.PointOf(task)];
        const int replica = one.ReplicaOf(task);
        const auto at = holder.find({folder, replica});
        // Tasks are dealt to the shards in turn: with 4 shards, task 5 goes to 5 % 4 + 1 = shard
        // 2. The lookup throws on an absent index, so MissingShards must have passed first.
        const PartFolder& owner = *byIndex.at(static_cast<int>(task % static_cast<std::size_t>(one.shard.count)) + 1);
        const std::string which = "replica " + std::to_string(replica) + " of " + Setting(folder);
        // A replica nobody holds is reported against the part it was dealt to; the messages below
        // name the part that does hold it.
        if (at == holder.end()) {
            return "merge: parts are missing: " + which + " is not in " + Quote(owner) + " (shard " +
                   owner.record.shard.Text() + ")";
        }
        // Being in the index is not enough, because incomplete replicas were filed there too.
        if (Lists(at->second->incomplete, folder, replica)) {
            return "merge: parts are missing: " + which + " in " + Quote(*at->second) +
                   " is incomplete (rerun that shard with --resume)";
        }
        if (Lists(at->second->withoutWellMixed, folder, replica)) {
            return "merge: parts are missing: " + which + " in " + Quote(*at->second) +
                   " has no well-mixed file (rerun that shard with --resume)";
        }
    }
    return "";
}

}  // namespace

std::string MergeRefusal(const std::vector<PartFolder>& parts) {
    if (parts.empty()) return "merge: no folders to merge";
    const PartFolder& first = parts.front();
    // Comparing with the first record is enough: parts that all match it also match each other.
    for (const PartFolder& part : parts) {
        const std::string difference = RunDifference(part.record, first.record);
        if (!difference.empty()) return "merge: " + Quote(part) + " and " + Quote(first) + " " + difference;
    }
    PartsByIndex byIndex;
    Holders holder;
    // The order matters: MissingShards reads the index filled by OverlappingShards, and
    // MissingTasks needs both the replica index and the certainty that no shard is absent.
    std::string refusal = OverlappingShards(parts, byIndex);
    if (refusal.empty()) refusal = OverlappingReplicas(parts, holder);
    if (refusal.empty()) refusal = MissingShards(first.record, byIndex);
    if (refusal.empty()) refusal = MissingTasks(first.record, byIndex, holder);
    return refusal;
}
