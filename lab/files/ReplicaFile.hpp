#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "LabModel.hpp"
#include "LabSettings.hpp"
#include "ReplicaResult.hpp"

// Each finished replica is kept as its own file, replicas/rNNNNN.json inside
// its setting's folder, with every double written so that it reads back
// exactly. The file also records the run's identity (program, version, seed
// and settings), so that folders from different runs are told apart.

// "replicas/r00042.json" for replica 42, relative to the setting's folder.
std::string ReplicaFileName(int replica);

// The identity of a run: program, version, seed and every setting. Equal for
// all replicas of one setting, and part of every file written for it.
nlohmann::json RunIdentity(const LabModel& model, const LabSettings& settings);

nlohmann::json ReplicaToJson(const ReplicaResult& result);
// False, with a one-line reason, when the JSON is not a replica record.
bool ReplicaFromJson(const nlohmann::json& json, ReplicaResult& result, std::string& error);

// Writes the replica's file atomically into settingDir (creating replicas/).
// Throws std::runtime_error naming the file when it cannot be written.
void WriteReplicaFile(const std::string& settingDir, const LabModel& model, const LabSettings& settings,
                      const ReplicaResult& result);

// Reads one replica file. False, with a one-line reason, when it is missing,
// unreadable or malformed. `identity` receives the run identity it records.
bool ReadReplicaFile(const std::string& path, ReplicaResult& result, nlohmann::json& identity, std::string& error);

// Reads one replica file, as ReadReplicaFile does, and tells whether it
// records the run of `settings` (its RunIdentity).
enum class ReplicaFileRead {
    OfThisRun,   // `result` holds the replica
    OfOtherRun,  // a replica file, of another run
    Failed,      // missing, unreadable or malformed; `error` says why
};
ReplicaFileRead ReadReplicaFileOfRun(const std::string& path, const LabModel& model, const LabSettings& settings,
                                     ReplicaResult& result, std::string& error);

// Every replica file of a setting's folder, sorted by replica index. Throws
// std::runtime_error when a file is malformed or records another run.
std::vector<ReplicaResult> ReadReplicaFiles(const std::string& settingDir, const nlohmann::json& identity);
