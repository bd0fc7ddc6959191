#pragma once

#include <string>
#include <vector>

#include "LabModel.hpp"
#include "LabSettings.hpp"

// Runs the sweep (a plain run is a sweep of one setting): lays out its plan,
// prepares or resumes its folder, deals its tasks (or the shard's) to worker
// processes, and writes every output. `args` are the program's arguments
// after its name. Returns the exit status.
int RunSweep(const LabModel& model, const LabSettings& settings, const std::vector<std::string>& args);
