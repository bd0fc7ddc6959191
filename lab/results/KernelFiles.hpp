#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"
#include "lab/statistics/KernelEstimates.hpp"
#include "lab/well_mixed/ContactKernel.hpp"

// A setting's files of its measured reaction kernel, each a pure function of
// the estimate; each CSV file starts with its header line and each row ends
// with the run_id of the setting's summary.json.
//   kernel.csv            step growth: one row per (end's molecule bin,
//                         start's molecule bin) with exposure; chain growth:
//                         one row per growing end's length bin, and one for
//                         the waiting initiators. Each with its counts, K
//                         and its standard error, K / k, and the value the
//                         kernel model runs on with where it came from
//   kernel_unbonding.csv  step growth, once a bond broke: the chance per pass
//                         that a bond breaks, by the sizes its break leaves
//   kernel_rejoin.csv     step growth, once a bond broke: the chance that the
//                         two beads a break left meet again, by the passes
//                         since the break, while still apart
//   kernel_stages.csv     the kernel by conversion stage: one row per stage
//                         and cell with trials (step growth's pairs of bins,
//                         both orders pooled; chain growth's length bins and
//                         initiators), its counts, K with its standard
//                         error, K / k and the value the kernel model runs on
// and the summary's "kernel" object: the bins, the fits with their errors,
// and the kernel the kernel model runs on ("model_kernel"), which
// --kernel-from reads back.

// The kernel the kernel model runs on from this estimate, over its own bins,
// with the bins that took the fit.
struct ModelKernel {
    ContactKernel kernel;
    std::vector<char> fromFit;
    std::vector<char> fromPooled;  // by stage and cell: took the pooled value
};
ModelKernel ModelKernelOfRun(const KernelEstimate& estimate);

std::string KernelCsv(const LabModel& model, const LabSettings& settings, const KernelEstimate& estimate);
std::string KernelRejoinCsv(const LabModel& model, const LabSettings& settings, const KernelEstimate& estimate);
std::string KernelStagesCsv(const LabModel& model, const LabSettings& settings, const KernelEstimate& estimate);
std::string KernelUnbondingCsv(const LabModel& model, const LabSettings& settings, const KernelEstimate& estimate);
nlohmann::json KernelJson(const LabSettings& settings, const KernelEstimate& estimate);

// Writes kernel.csv, kernel_stages.csv (when stages were measured) and
// kernel_unbonding.csv (when a bond broke) into dir.
// Throws std::runtime_error naming the file that failed.
void WriteKernelFiles(const std::string& dir, const LabModel& model, const LabSettings& settings,
                      const KernelEstimate& estimate);
