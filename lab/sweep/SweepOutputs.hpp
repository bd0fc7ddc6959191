#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "lab/core/LabModel.hpp"
#include "lab/statistics/Aggregation.hpp"
#include "lab/sweep/SweepPlan.hpp"

// The files at the top of a sweep's folder, each a pure function of the plan
// and its settings' aggregates (in plan order):
//   sweep.csv             one row per setting: its folder, the swept values,
//                         the replicas found and complete, every final
//                         figure's mean and standard error, the distance of
//                         the final distribution to the theory with its 95 %
//                         noise level and verdict (empty without a law), and
//                         the setting's run_id (as its summary.json)
//   sweep-FIGURE.FMT      each chosen figure against the first swept option,
//                         with error bars of one standard error, one series
//                         per combination of the other swept options, and
//                         the theory's value of the figure where a law applies

std::string SweepCsv(const LabModel& model, const SweepPlan& plan, const std::vector<Aggregate>& aggregates,
                     const std::vector<nlohmann::json>& theories);

// The theory's value of a figure for one setting, NaN where no law gives it.
// `theory` is the setting's theory comparison as its summary records it; a
// law's xn, xw and pdi describe the chains of the model's theory population
// ("started" chains for chain growth with termination), so they belong to
// the figures of that name, or to the plain figures where the law counts
// every chain.
double TheoryValueOf(const LabModel& model, const LabSettings& settings, const nlohmann::json& theory,
                     const std::string& figure);

// Replicas over the whole run.
struct RunCount {
    long complete = 0;
    long wanted = 0;
    // What the end of the run tells beside its files: each snapshot that
    // not every replica reached, named with its setting's folder.
    std::vector<std::string> notes;
    // Per setting, in plan order: its aggregate, theory comparison and the
    // summary's well_mixed object (null without the well-mixed model).
    std::vector<Aggregate> aggregates;
    std::vector<nlohmann::json> theories;
    std::vector<nlohmann::json> wellMixed;
};

// Aggregates every setting from its replica files and writes the settings'
// files (see LabWriters.hpp), then the sweep's.
RunCount WriteRunOutputs(const LabModel& model, const SweepPlan& plan);

// Writes sweep.csv and the sweep plots into plan.dir. Throws
// std::runtime_error naming the file that failed.
void WriteSweepOutputs(const LabModel& model, const SweepPlan& plan, const std::vector<Aggregate>& aggregates,
                       const std::vector<nlohmann::json>& theories);
