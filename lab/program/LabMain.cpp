#include "LabMain.hpp"

#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ExitStatus.hpp"
#include "LabOptions.hpp"
#include "Merge.hpp"
#include "SweepRun.hpp"

int LabMain(const LabModel& model, int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (!args.empty() && args[0] == "merge") return RunMerge(model, {args.begin() + 1, args.end()});
        LabSettings settings;
        const ParseOutcome parsed = ParseLabSettings(model, args, settings);
        if (!parsed.run) {
            std::cout << parsed.output;
            if (!parsed.error.empty()) std::cerr << parsed.error << "\n";
            return parsed.exitCode;
        }
        // A plain run is a sweep of one setting, run in worker processes.
        return RunSweep(model, settings, args);
    } catch (const std::exception& e) {
        std::cerr << model.programName << ": " << e.what() << "\n";
        return statusFailed;
    }
}
