/*
 * Carries the program from its command line to an exit status. LabMain sends "merge" to RunMerge;
 * otherwise it parses the settings, installs the stop handler and passes settings and raw
 * arguments to RunSweep. A signal only sets labStopRequested, so work ends where that flag is
 * polled.
 */
#include "LabRun.hpp"

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "LabOptions.hpp"
#include "SweepHooks.hpp"

namespace fs = std::filesystem;

std::atomic<bool> labStopRequested{false};

namespace {

extern "C" void RequestStop(int) { labStopRequested.store(true); }

}  // namespace

void InstallStopHandler() {
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    // Without SA_RESTART, a blocking system call that a signal interrupts can return early with
    // EINTR.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

std::string PrepareOutputFolder(const std::string& dir, bool force) {
    std::error_code ec;
    const fs::path folder(dir);
    if (fs::exists(folder, ec)) {
        if (!fs::is_directory(folder, ec)) return dir + " exists and is not a folder";
        if (!fs::is_empty(folder, ec) && !force) return dir + " is not empty (use --force to write into it)";
        if (force) {
            // Replica files of an earlier run would be taken for this run's.
            const fs::path replicas = folder / "replicas";
            if (fs::is_directory(replicas, ec))
                for (const auto& entry : fs::directory_iterator(replicas, ec))
                    if (entry.path().extension() == ".json") fs::remove(entry.path(), ec);
        }
    } else {
        fs::create_directories(folder, ec);
        if (ec) return "cannot create " + dir + ": " + ec.message();
    }
    // Creating files in a folder takes both write and search permission on it.
    if (access(dir.c_str(), W_OK | X_OK) != 0) return "cannot write into " + dir;
    return "";
}

int LabMain(const LabModel& model, int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        // Only the first argument is compared, so "merge" after an option goes to the settings
        // parser.
        if (!args.empty() && args[0] == "merge") return RunMerge(model, {args.begin() + 1, args.end()});
        LabSettings settings;
        const ParseOutcome parsed = ParseLabSettings(model, args, settings);
        if (!parsed.run) {
            std::cout << parsed.output;
            if (!parsed.error.empty()) std::cerr << parsed.error << "\n";
            return parsed.exitCode;
        }
        // Installed after parsing, so help and usage errors return with signal handling unchanged.
        InstallStopHandler();
        // A plain run is a sweep of one setting, run in worker processes.
        return RunSweep(model, settings, args);
    } catch (const std::exception& e) {
        std::cerr << model.programName << ": " << e.what() << "\n";
        return 1;
    }
}
