#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"
#include "lab/run_folder/RunRecord.hpp"
#include "lab/sweep/SweepGrid.hpp"

// A run laid out: its settings, each with its folder, and its record. Every
// run is a sweep; a run without --sweep is a sweep of one setting whose
// folder is the run's folder itself. Its tasks are numbered as RunRecord
// says: replica 0 of every setting, then replica 1, and so on.
struct SweepPlan {
    RunRecord record;  // of the whole run; shard set for a part
    std::string dir;   // the run's folder
    std::vector<SweepPoint> points;
    std::vector<LabSettings> settings;  // per point, its out set to its folder
    std::vector<std::string> dirs;      // per point: dir, or dir/FOLDER
    std::vector<std::string> plotFigures;

    std::size_t TaskCount() const { return record.TaskCount(); }
    std::size_t PointOf(std::size_t task) const { return record.PointOf(task); }
    int ReplicaOf(std::size_t task) const { return record.ReplicaOf(task); }
};

// A problem with the command line: its one line, for an exit status of 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Lays out the run of `base` (parsed from `args`) into `dir`. Throws
// UsageError for a malformed sweep, shard or figure, or a setting of the grid
// that is not valid.
SweepPlan PlanSweep(const LabModel& model, const LabSettings& base, const std::vector<std::string>& args,
                    const std::string& dir);
