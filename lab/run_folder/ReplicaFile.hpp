#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"
#include "lab/core/ReplicaResult.hpp"
#include "lab/run_folder/RunFolderNames.hpp"

// Each finished replica is kept as its own file, replicas/rNNNNN.json inside
// its setting's folder, with every double written so that it reads back
// exactly. The file also records the identity of its replicas (program, the
// sources that computed them, seed and settings, but not how many replicas
// the run has, nor the version of the checkout), so that
// folders from different runs are told apart, while a replica stays valid for
// every run of the same settings that has its index: a finished run can be
// given more replicas.

// Its name, "replicas/r00042.json" for replica 42 relative to the setting's
// folder, is ReplicaFileName (RunFolderNames.hpp).

// The identity of a run: program, sources (labSources), seed and every setting, the
// number of replicas among them. Part of every file written for the setting.
nlohmann::json RunIdentity(const LabModel& model, const LabSettings& settings);

// The identity of the replicas of a setting: the run's without the number of
// replicas. Recorded in every replica file.
nlohmann::json ReplicaIdentity(const LabModel& model, const LabSettings& settings);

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
// records a replica of the run of `settings` (its ReplicaIdentity). A list
// longer than any replica of the run holds is refused before it is read
// whole (LongestRecordList).
enum class ReplicaFileRead {
    OfThisRun,   // `result` holds the replica
    OfOtherRun,  // a replica file, of another run
    Failed,      // missing, unreadable or malformed; `error` says why
};
ReplicaFileRead ReadReplicaFileOfRun(const std::string& path, const LabModel& model, const LabSettings& settings,
                                     ReplicaResult& result, std::string& error);

// The paths of a setting's finished replica files, sorted by name.
std::vector<std::string> ReplicaFilePaths(const std::string& settingDir);

// Every replica file of a setting's folder, sorted by replica index. Throws
// std::runtime_error when a file is malformed or records another run than
// `identity` (a ReplicaIdentity).
std::vector<ReplicaResult> ReadReplicaFiles(const std::string& settingDir, const nlohmann::json& identity);
