#pragma once

#include <string>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"

// --kernel-from DIR: the kernel measured in another run, read from DIR's
// summary.json ("kernel" and its "model_kernel") into settings.kernel over
// this run's size bins, and that run's run_id into settings.kernelFromRunId.
// A bin past the measured ones takes the fitted law's value at its middle
// sizes. The folder must be a run of the same program and sources (its
// identity's fingerprint, labSources) with a kernel; otherwise the one-line problem is returned (empty when read).
std::string ReadKernelFrom(const LabModel& model, LabSettings& settings);
