#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"
#include "lab/statistics/KernelModelErrors.hpp"
#include "lab/statistics/WellMixedComparison.hpp"

// A setting's files of the kernel model run beside the box (--kernel-from),
// compared with the box as the well-mixed model is; each CSV file starts with
// its header line and each row ends with the run_id of the setting's
// summary.json.
//   kernel_model.csv               by sample: every figure's box mean and
//                                  standard error, the kernel model's mean and
//                                  standard error, the gap in box standard
//                                  errors with its 95 % level, the kernel
//                                  model's difference from the box, relative
//                                  too, and the well-mixed model's relative
//                                  difference beside it
//   kernel_model_distribution.csv  the kernel model's distribution at the end
//                                  and at the box's final conversion
// and the summary's "kernel_model" object.

// The errors of the figures KernelModelFigures names, from pass 10 and from
// pass 100.
std::vector<CurveError> KernelModelErrorsOf(const LabModel& model, const WellMixedComparison& kernelModel,
                                            const WellMixedComparison& wellMixed);

std::string KernelModelCsv(const LabModel& model, const LabSettings& settings, const WellMixedComparison& kernelModel,
                           const WellMixedComparison& wellMixed);
nlohmann::json KernelModelJson(const LabModel& model, const LabSettings& settings,
                               const WellMixedComparison& kernelModel, const WellMixedComparison& wellMixed);

// Throws std::runtime_error naming the file that failed.
void WriteKernelModelFiles(const std::string& dir, const LabModel& model, const LabSettings& settings,
                           const WellMixedComparison& kernelModel, const WellMixedComparison& wellMixed);
