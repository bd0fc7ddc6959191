#pragma once

#include <string>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"
#include "lab/statistics/KernelEstimates.hpp"

// kernel.FMT, the setting's measured reaction kernel against k:
//   step growth   a map of K(i, j) / k over the size bins of the end's
//                 molecule (across) and the start's (up), both on
//                 logarithmic axes, each bin's value written in it and its
//                 colour from white (0) to blue (the largest); a bin with
//                 too few contacts for the kernel model is marked
//   chain growth  K / k of a growing end against its chain's length, with a
//                 band of one standard error, the waiting initiators' first
//                 capture beside it, k, and the fitted law (fitted to this
//                 run, as its legend says)
// in each of settings.plots' formats, written atomically into dir; nothing
// without a measured kernel. Throws std::runtime_error naming a plot that
// failed.
void WriteKernelPlot(const std::string& dir, const LabModel& model, const LabSettings& settings,
                     const KernelEstimate& estimate);
