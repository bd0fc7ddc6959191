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

// The whole program: parse, validate, run, write. argv as given to main.
int LabMain(const LabModel& model, int argc, char** argv);
