#pragma once

// The lab's replicas run in the test's own process, for the models' tests:
//   RunAndAggregate  every replica of `settings`, one after another, and their
//                    aggregate, as a sweep's worker makes it for one setting;
//   FinalFigure      the estimate of one named figure at the end of the run.
#include <cstddef>
#include <vector>

#include "lab/replica/ReplicaRunner.hpp"
#include "lab/statistics/Aggregation.hpp"

inline Aggregate RunAndAggregate(const LabModel& model, const LabSettings& settings) {
    std::vector<ReplicaResult> results;
    for (int r = 0; r < settings.replicas; ++r) results.push_back(RunReplica(model, settings, r));
    return AggregateReplicas(model, settings, results);
}

inline const Estimate& FinalFigure(const Aggregate& aggregate, const char* name) {
    return aggregate.finalFigures[static_cast<std::size_t>(FigureIndex(aggregate, name))];
}
