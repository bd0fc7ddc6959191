#pragma once

#include "lab/core/LabModel.hpp"
#include "lab/watch/WatchModel.hpp"

// The whole program: the command its first argument names (merge, compare,
// or else the run), its command line read, then its run. argv as given to
// main. Returns the exit status.
int LabMain(const LabModel& model, const WatchModel& watch, int argc, char** argv);
