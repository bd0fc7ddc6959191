#pragma once

#include <string>
#include <vector>

#include "LabModel.hpp"
#include "LabSettings.hpp"

// The result of parsing a command line.
struct ParseOutcome {
    bool run = false;    // settings are valid and a run should start
    int exitCode = 0;    // when !run: 0 after --help, 2 after a usage error
    std::string output;  // text for stdout (the help)
    std::string error;   // one line for stderr
};

// Parses the options after the program name into `settings`, which starts
// from the defaults. The same parser serves a sweep: each grid point re-parses
// the base arguments followed by "--NAME value".
ParseOutcome ParseLabSettings(const LabModel& model, const std::vector<std::string>& args, LabSettings& settings);

// Checks the settings as a whole (ranges, NaN, packing fraction, the model's
// own rules). Empty when acceptable, otherwise the one-line problem.
std::string ValidateLabSettings(const LabModel& model, const LabSettings& settings);

// The names of the numeric options, without dashes, that a sweep can vary.
std::vector<std::string> SweepableOptionNames(const LabModel& model);
