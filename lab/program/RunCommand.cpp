// The run: `PROGRAM [OPTIONS]`, a plain run or a sweep, live with --watch.

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "drawing/DisplayConnection.hpp"
#include "drawing/ResourcePath.hpp"
#include "lab/core/ExitStatus.hpp"
#include "lab/plots/PlotFont.hpp"
#include "lab/program/LabCommand.hpp"
#include "lab/program/ResumedRun.hpp"
#include "lab/run/LabOptions.hpp"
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

// Before anything is written: a live view needs a display and its font.
bool WatchCanStart(const LabModel& model) {
    if (!DisplayReachable()) {
        const char* display = std::getenv("DISPLAY");
        std::cerr << model.programName << ": --watch needs a display, and none could be opened (DISPLAY is "
                  << (display ? "\"" + std::string(display) + "\"" : "not set") << ")\n";
        return false;
    }
    return PlotFontLoaded(model);
}

class RunCommand : public LabCommand {
public:
    RunCommand(const LabModel& model, const WatchModel& watch) : model_(model), watch_(watch), options_(model, settings_) {}

    void Add(CLI::App& app) override { options_.Add(app); }
    std::string Check() override { return options_.Check(); }

    int Run(const std::vector<std::string>& given) override {
        std::vector<std::string> args = given;
        if (settings_.sweep.resume || settings_.sweep.resumeOrStart) {
            ResumedRun resumed = ResumeRun(model_, settings_, options_.Given(), given);
            if (resumed.status != 0) {
                std::cerr << resumed.problem << "\n";
                return resumed.status;
            }
            settings_ = resumed.settings;
            args = resumed.args;
        }
        if (settings_.watch && !WatchCanStart(model_)) return statusFailed;
        // A plain run is a sweep of one setting, run in worker processes.
        if (!settings_.watch) return RunSweep(model_, settings_, args);
        const int status =
            RunSweep(model_, settings_, args, [this](const InProcessTask& task, const std::atomic<bool>& othersDone) {
                return WatchReplica(model_, watch_, task.settings,
                                    WatchedTask{task.replica, task.setting, task.settingIndex, task.settingCount},
                                    othersDone);
            });
        // A run cut short by the window's display going is no stop of the
        // user's: its files are written, and it failed.
        return DisplayLost() && status == statusStopped ? statusFailed : status;
    }

private:
    const LabModel& model_;
    const WatchModel& watch_;
    LabSettings settings_;
    RunOptions options_;
};

}  // namespace

const LabCommandEntry runCommand = {
    "",
    "[OPTIONS]",
    "runs the replicas of a setting, or of every setting of a sweep, and writes their files (this help)",
    nullptr,
    [](const LabModel& model, const WatchModel& watch) -> std::unique_ptr<LabCommand> {
        return std::make_unique<RunCommand>(model, watch);
    },
};
