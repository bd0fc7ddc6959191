#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"
#include "lab/core/ReplicaResult.hpp"
#include "lab/run_folder/RunFolderNames.hpp"
#include "lab/statistics/Aggregation.hpp"

// Each CSV file starts with its header line and ends every row with the
// run_id column, the name summary.json gives the run's identity (program,
// sources, seed, settings; see RunId.hpp).
//
// The files of one setting's folder (series.csv, distribution.csv, one
// distribution file per snapshot and summary.json), each written atomically. Every file is a
// pure function of the settings and the replica results, so two runs with the
// same options write the same bytes.

std::string SeriesCsv(const LabModel& model, const LabSettings& settings, const std::vector<ReplicaResult>& results);
std::string DistributionCsv(const LabModel& model, const LabSettings& settings, const Aggregate& aggregate);
nlohmann::json SummaryJson(const LabModel& model, const LabSettings& settings, const Aggregate& aggregate);

// The run_id column's value, ending every row of a setting's tables: the
// RunId of the run that summary.json describes, well-mixed settings and all.
std::string SettingRunId(const LabModel& model, const LabSettings& settings);

// An estimate as the setting's JSON writes it: mean, standard_error, count.
nlohmann::json EstimateJson(const Estimate& estimate);
// The estimate of figure `figure`, its mean and standard error as files
// write the figure (AsWritten in SinglePrecision.hpp).
nlohmann::json EstimateJson(const Estimate& estimate, std::size_t figure);

// The aggregate as it stood at a snapshot, over the replicas that reached
// it: its distributions, and of the final figures the conversion and X_n,
// X_w and PDI of the theory's chains (the others NaN). The snapshot's theory
// comparison and its plot are made from it.
Aggregate AggregateAtSnapshot(const LabModel& model, const LabSettings& settings, const Aggregate& aggregate,
                              const SnapshotEstimate& snapshot);

// What the summary and the end of a run say of a snapshot that not every
// replica reached ("the snapshot at conversion 0.9 was reached by no replica
// of 8; ..."), or an empty string when all did.
std::string SnapshotNote(const SnapshotEstimate& snapshot, const Aggregate& aggregate);

// Writes series.csv, distribution.csv, summary.json and the snapshots'
// distribution files of one setting into dir, from its replica results
// (sorted by replica index) and their aggregate. Throws std::runtime_error
// naming the file that failed.
// `sections`, when given, is an object whose members go into summary.json
// beside its own ("well_mixed", "kernel", "kernel_model").
void WriteSettingFiles(const std::string& dir, const LabModel& model, const LabSettings& settings,
                       const std::vector<ReplicaResult>& results, const Aggregate& aggregate,
                       const nlohmann::json* sections = nullptr);
