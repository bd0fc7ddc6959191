#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "LabModel.hpp"
#include "LabSettings.hpp"

// Set by SIGINT (and SIGTERM): replicas stop at their next pass.
extern std::atomic<bool> labStopRequested;
void InstallStopHandler();

// Refuses (with the one-line reason) an output folder that exists and is not
// empty unless `force`, or that cannot be created or written.
std::string PrepareOutputFolder(const std::string& dir, bool force);

// Runs every replica of one setting in this process, writing each replica's
// file as it finishes, then the setting's data files and plots into dir.
// Returns the exit status: 0, or 1 after a runtime failure (message on stderr).
// A stopped run still writes what it measured, marked incomplete, and returns 0.
int RunSetting(const LabModel& model, const LabSettings& settings, const std::string& dir);

// The whole program: parse, validate, run, write. argv as given to main.
int LabMain(const LabModel& model, int argc, char** argv);
