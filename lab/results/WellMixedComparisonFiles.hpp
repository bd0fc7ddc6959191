#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"
#include "lab/statistics/WellMixedComparison.hpp"

// A setting's files of the comparison with the well-mixed model, each a pure
// function of the comparison, beside the box's own files (which do not
// change with it). Each CSV file starts with its header line, and each row
// ends with the run_id of the setting's summary.json.
//   well_mixed.csv               by sample: every figure's box mean and
//                                standard error, the well-mixed mean and
//                                standard error, the gap in box standard
//                                errors and its 95 % level
//   well_mixed_distribution.csv  the well-mixed distribution at the end and
//                                at the box's final conversion
//   k_eff.csv                    by conversion: reactions per searching end
//                                in both, and k_eff = k x box / well-mixed
//   well_mixed_equal_conversion.csv  each shape figure (PDI) at equal
//                                conversion: the box's at its end, the
//                                well-mixed model's at the box's final
//                                conversion, the gap, its level and verdict

std::string WellMixedSeriesCsv(const LabModel& model, const LabSettings& settings, const WellMixedComparison& c);
std::string WellMixedDistributionCsv(const LabModel& model, const LabSettings& settings,
                                     const WellMixedComparison& c);
std::string KEffCsv(const LabModel& model, const LabSettings& settings, const WellMixedComparison& c);
std::string EqualConversionCsv(const LabModel& model, const LabSettings& settings, const WellMixedComparison& c);

// The summary's "well_mixed" object: the settings, every figure at every
// sample and at the end, the distributions' distances, k_eff and the verdicts.
nlohmann::json WellMixedJson(const LabModel& model, const LabSettings& settings, const WellMixedComparison& c);

// Writes the four files into dir. Throws std::runtime_error naming the file
// that failed.
void WriteWellMixedComparisonFiles(const std::string& dir, const LabModel& model, const LabSettings& settings,
                         const WellMixedComparison& c);
