// The plain program flow, until sweeps are built on it.
#include "SweepHooks.hpp"

#include <iostream>

void AddSweepOptions(CLI::App&, SweepRequest&) {}

bool SweepRequested(const LabSettings&) { return false; }

// LabMain returns this 1 as the exit status, after the settings have parsed and the stop handler
// is installed.
int RunSweep(const LabModel& model, const LabSettings&, const std::vector<std::string>&) {
    std::cerr << model.programName << ": sweeps are not available in this build\n";
    return 1;
}

// LabMain comes here before it parses any settings.
int RunMerge(const LabModel& model, const std::vector<std::string>&) {
    std::cerr << model.programName << ": merge is not available in this build\n";
    return 1;
}
