#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"
#include "lab/core/WellMixedTaskResult.hpp"

// The well-mixed results of box replica r's task, well_mixed/rNNNNN.json
// inside the setting's folder, beside (never inside) the box's replica file,
// which is the same whether the well-mixed model runs or not. It records the
// box run's identity and the well-mixed settings (replicas, k).

// "well_mixed/r00042.json" for box replica 42, relative to the setting's folder.
std::string WellMixedReplicaFileName(int boxReplica);

// The box replicas' identity with the well-mixed settings: without the number
// of box replicas by default, with it when the well-mixed count is given.
nlohmann::json WellMixedIdentity(const LabModel& model, const LabSettings& settings);

// Writes the task's file atomically into settingDir (creating well_mixed/).
// Throws std::runtime_error naming the file when it cannot be written.
void WriteWellMixedReplicaFile(const std::string& settingDir, const LabModel& model, const LabSettings& settings,
                        const WellMixedTaskResult& result);

// Reads the task's file of box replica `boxReplica` in settingDir. A list
// longer than any of the run's holds is refused before it is read whole.
enum class WellMixedReplicaFileRead {
    Absent,     // no such file
    OfThisRun,  // `result` holds the task
    Failed,     // unreadable, malformed or of another run; `error` says why, naming the file
};
WellMixedReplicaFileRead ReadWellMixedReplicaFileOfRun(const std::string& settingDir, const LabModel& model,
                                         const LabSettings& settings, int boxReplica, WellMixedTaskResult& result,
                                         std::string& error);

// Every task file of a setting's folder, sorted by box replica. Throws
// std::runtime_error when a file is malformed or records another run.
std::vector<WellMixedTaskResult> ReadWellMixedReplicaFiles(const std::string& settingDir, const LabModel& model,
                                                    const LabSettings& settings);
