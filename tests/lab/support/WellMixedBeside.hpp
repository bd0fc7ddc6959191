#pragma once

// The box and its well-mixed replicas in the test's own process, as a
// sweep's workers run them for one setting, and the comparison of the two.
#include <string>
#include <vector>

#include "lab/replica/WellMixedTask.hpp"
#include "lab/statistics/Aggregation.hpp"
#include "lab/statistics/WellMixedComparison.hpp"

struct BesideRun {
    std::vector<ReplicaResult> box;
    Aggregate boxAggregate;
    std::vector<WellMixedTaskResult> tasks;
    WellMixedComparison comparison;
};

inline BesideRun RunBeside(const LabModel& model, const LabSettings& settings) {
    BesideRun run;
    for (int r = 0; r < settings.replicas; ++r) {
        BoxAndWellMixed both = RunBoxWithWellMixed(model, settings, r);
        run.box.push_back(both.box);
        run.tasks.push_back(both.wellMixed);
    }
    run.boxAggregate = AggregateReplicas(model, settings, run.box);
    run.comparison = CompareWithWellMixed(model, settings, run.box, run.boxAggregate, run.tasks);
    return run;
}

// The gap of a named figure at `pass`.
inline FigureGap GapAt(const LabModel& model, const BesideRun& run, long pass, const std::string& figure) {
    std::size_t f = 0;
    while (f < model.figureNames.size() && model.figureNames[f] != figure) ++f;
    for (const SampleGaps& s : run.comparison.series)
        if (s.pass == pass) return s.figures.at(f);
    ADD_FAILURE() << "no sample at pass " << pass;
    return FigureGap{};
}
