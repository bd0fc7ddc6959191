#include "lab/program/LabMain.hpp"

#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "drawing/DisplayConnection.hpp"
#include "drawing/ResourcePath.hpp"
#include "lab/compare/CompareRuns.hpp"
#include "lab/core/ExitStatus.hpp"
#include "lab/plots/PlotFont.hpp"
#include "lab/run/LabOptions.hpp"
#include "lab/sweep/Merge.hpp"
#include "lab/sweep/SweepRun.hpp"
#include "lab/watch/WatchWindow.hpp"

namespace {

// The live view draws at once: its font is loaded before the window opens.
bool PlotFontLoaded(const LabModel& model) {
    const std::string file = PlotFontIn(resourcePath());
    if (UsePlotFont(file)) return true;
    std::cerr << model.programName << ": cannot load the plots' font " << file << "\n";
    return false;
}

}  // namespace

int LabMain(const LabModel& model, const WatchModel& watch, int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Every plot of the process is drawn in the font the lab installs, loaded
    // when the first plot is drawn.
    ChoosePlotFont(PlotFontIn(resourcePath()));
    try {
        if (!args.empty() && args[0] == "compare") return RunCompare(model, {args.begin() + 1, args.end()});
        if (!args.empty() && args[0] == "merge") return RunMerge(model, {args.begin() + 1, args.end()});
        LabSettings settings;
        const ParseOutcome parsed = ParseLabSettings(model, args, settings);
        if (!parsed.run) {
            std::cout << parsed.output;
            if (!parsed.error.empty()) std::cerr << parsed.error << "\n";
            return parsed.exitCode;
        }
        // Before anything is written: a live view needs a display and its font.
        if (settings.watch && !DisplayReachable()) {
            std::cerr << model.programName << ": --watch needs a display, and none could be opened (DISPLAY is "
                      << (std::getenv("DISPLAY") ? "\"" + std::string(std::getenv("DISPLAY")) + "\"" : "not set")
                      << ")\n";
            return statusFailed;
        }
        if (settings.watch && !PlotFontLoaded(model)) return statusFailed;
        // A plain run is a sweep of one setting, run in worker processes.
        if (!settings.watch) return RunSweep(model, settings, args);
        return RunSweep(model, settings, args,
                        [&](const LabSettings& point, int replica, const std::atomic<bool>& othersDone) {
                            return WatchReplica(model, watch, point, replica, othersDone);
                        });
    } catch (const std::exception& e) {
        std::cerr << model.programName << ": " << e.what() << "\n";
        return statusFailed;
    }
}
