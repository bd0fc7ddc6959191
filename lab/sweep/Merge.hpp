#pragma once

#include <string>
#include <vector>

#include "lab/core/LabModel.hpp"

// `PROGRAM merge DIR... --out OUT`: checks that the part folders are the
// shards of one run, copies their replica files into OUT and writes the
// run's outputs there. `args` are the arguments after "merge". Returns the
// exit status.
int RunMerge(const LabModel& model, const std::vector<std::string>& args);
