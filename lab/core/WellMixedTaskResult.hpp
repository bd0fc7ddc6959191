#pragma once

#include <vector>

#include "lab/core/RateTally.hpp"
#include "lab/core/ReplicaResult.hpp"

// What a box replica's task adds: the box's reaction rates, and its
// well-mixed replicas, each sampled at the box's passes.
struct WellMixedTaskResult {
    int boxReplica = 0;
    RateTally boxRates;
    std::vector<ReplicaResult> replicas;  // in replica order
    std::vector<RateTally> rates;         // of each replica
    // Each replica's histogram when its conversion first reached the box
    // replica's final conversion (empty if it never did), and that pass.
    double equalConversionTarget = 0;
    std::vector<std::vector<long>> equalConversionCounts;
    std::vector<long> equalConversionPasses;
};
