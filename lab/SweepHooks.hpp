#pragma once

#include <string>
#include <vector>

#include "LabModel.hpp"
#include "LabSettings.hpp"

// Where the sweeps meet the lab's program flow.

// Runs the sweep; `args` are the program's arguments after its name. Returns
// the exit status.
int RunSweep(const LabModel& model, const LabSettings& settings, const std::vector<std::string>& args);
// `PROGRAM merge DIR... --out OUT`; `args` are the arguments after "merge".
int RunMerge(const LabModel& model, const std::vector<std::string>& args);
