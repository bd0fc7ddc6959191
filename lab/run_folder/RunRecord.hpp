#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lab/core/Shard.hpp"
#include "lab/run_folder/RunFolderNames.hpp"

// run.json at the top of a run's folder: what the run is, so that a resumed
// run, and a merge of shards, can tell whether folders belong to one run. It
// records nothing about where or how fast the run was done; a shard adds only
// which part it is, so a merge of all the parts writes the record the whole
// run writes.
struct RunRecord {
    std::string program;               // "chain_growth_lab" or "step_growth_lab"
    std::string version;               // git describe of the build, for people
    std::string sources;               // the fingerprint of the sources that computed it (labSources)
    nlohmann::json settings;           // the base settings, as summary.json records them
    std::vector<std::string> sweep;    // each axis as NAME=v1,v2,... with its values in full
    std::vector<std::string> folders;  // every setting's folder, in task order ("" for a plain run)
    int replicas = 0;                  // per setting
    std::string preset;                // the --preset its settings start from; empty: none
    std::uint64_t seed = 0;
    Shard shard;  // the part this folder holds; the whole run unless split
    // The program's arguments without those that only say where and how a
    // part runs (--out, --shard, --jobs, --resume, --force, --progress,
    // --quiet, --watch): a merge parses them again to write the run's files.
    std::vector<std::string> arguments;

    // Task t is replica t / S of setting t % S, for S settings: replica 0 of
    // every setting, then replica 1, and so on. So the tasks of a run with
    // fewer replicas are the first of a run with more, numbered alike, and a
    // shard (every K-th task) keeps its tasks when replicas are added.
    std::size_t TaskCount() const { return folders.size() * static_cast<std::size_t>(replicas); }
    std::size_t PointOf(std::size_t task) const { return task % folders.size(); }
    int ReplicaOf(std::size_t task) const { return static_cast<int>(task / folders.size()); }
};

// Its file is runRecordFile (RunFolderNames.hpp).

// The folder of one setting of the run in `runDir`: runDir itself for a run
// without a sweep (folder ""), runDir/FOLDER otherwise.
std::string SettingDirIn(const std::string& runDir, const std::string& folder);

// The record as written: indented JSON with a final newline.
std::string RunRecordText(const RunRecord& record);

// Reads the text of a run.json; throws std::runtime_error naming what is
// wrong with it.
RunRecord ParseRunRecord(const std::string& text);
