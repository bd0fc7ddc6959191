#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"
#include "lab/core/ReplicaResult.hpp"

// Runs the sweep (a plain run is a sweep of one setting): lays out its plan,
// prepares or resumes its folder, deals its tasks (or the shard's) to worker
// processes, and writes every output. `args` are the program's arguments
// after its name. Returns the exit status.
//
// With `inProcess`, the first task to run is run by it, in this process (a
// live view of it), while the others run in workers as usual; its result is
// written as a worker writes it. It is handed the task (its settings, its
// replica index, and in a sweep its setting's folder and place among the
// settings) and a flag that turns true once every other task has ended; a
// stop it asks for (RequestStop) stops the workers as SIGINT does.
struct InProcessTask {
    const LabSettings& settings;
    int replica;
    std::string setting;  // the setting's folder, "" for a plain run
    int settingIndex;
    int settingCount;
};
using InProcessReplica = std::function<ReplicaResult(const InProcessTask& task, const std::atomic<bool>& othersDone)>;
int RunSweep(const LabModel& model, const LabSettings& settings, const std::vector<std::string>& args,
             const InProcessReplica& inProcess = {});
