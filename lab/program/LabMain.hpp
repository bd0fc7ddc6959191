#pragma once

#include "LabModel.hpp"

// The whole program: parse, validate, then run (a plain run is a sweep of one
// setting) or merge. argv as given to main. Returns the exit status.
int LabMain(const LabModel& model, int argc, char** argv);
