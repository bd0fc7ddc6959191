#pragma once

#include "lab/core/LabModel.hpp"
#include "lab/watch/WatchModel.hpp"

// The whole program: parse, validate, then run (a plain run is a sweep of one
// setting; with --watch its first replica is shown live) or merge. argv as
// given to main. Returns the exit status.
int LabMain(const LabModel& model, const WatchModel& watch, int argc, char** argv);
