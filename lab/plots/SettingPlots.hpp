#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"
#include "lab/core/ReplicaResult.hpp"
#include "lab/statistics/Aggregation.hpp"
#include "lab/statistics/WellMixedComparison.hpp"

// The plots of one setting, in each of settings.plots' formats, written
// atomically into dir:
//   conversion.FMT, pdi.FMT  the mean over the replicas against passes, with
//                            a band of one standard error; the PDI plot
//                            draws the law's PDI at the measured X_n of each
//                            pass beside it
//   distribution.FMT         the final number fractions of the chains the
//                            theory describes, on a log scale, with the law
//   distribution_at_C.FMT    the same at each snapshot that some replica
//                            reached
// Each plot's subtitle gives the program, version, replicas, seed and every
// setting. A distribution with few chains per length (sparse) is shown in
// logarithmic bins (1, 2, 3-4, 5-8, ...), each the mean number fraction per
// length over the bin, as the plot states. `results` are the replicas in
// replica order, `theory` the setting's theory comparison. With
// `wellMixed`, the well-mixed model's band beside the box's on the time
// plots, its distribution at equal conversion on the distribution plot
// (binned as the box's), and k_eff.FMT (k_eff against conversion, with its
// standard errors), distribution_cdf.FMT (the weight-fraction CDFs of the
// distribution test, with its level) and well_mixed_gap.FMT (the gaps
// against passes, with their curve-wide levels). xn.FMT is X_n against
// passes as conversion.FMT is the conversion. With `kernelModel`
// (--kernel-from), the kernel model's band on the time plots. Throws
// std::runtime_error naming the plot that failed.
void WriteSettingPlots(const std::string& dir, const LabModel& model, const LabSettings& settings,
                       const std::vector<ReplicaResult>& results, const Aggregate& aggregate,
                       const nlohmann::json& theory, const WellMixedComparison* wellMixed = nullptr,
                       const WellMixedComparison* kernelModel = nullptr);

// The subtitle of every plot of a setting: two lines, the run (program,
// version, replicas, seed) and every setting; a sweep's plot names its
// `swept` options (as --sweep names them) instead of their values.
std::string SettingsNote(const LabModel& model, const LabSettings& settings, long replicas, bool complete,
                         const std::vector<std::string>& swept = {});

// Logarithmic bins of lengths from `first` to `last`: [first], [first+1],
// then each twice as wide as the one before ([3,4], [5,8], ... from 1).
struct LengthBin {
    int from, to;
};
std::vector<LengthBin> LogarithmicBins(int first, int last);

// Whether a distribution of `chains` chains over the lengths first..last is
// sparse: fewer than 5 chains a length on average, where a plot of single
// lengths is mostly noise.
bool SparseDistribution(double chains, int first, int last);
