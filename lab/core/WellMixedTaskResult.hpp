#pragma once

#include <vector>

#include "lab/core/RateTally.hpp"
#include "lab/core/ReplicaResult.hpp"
#include "lab/kernel/KernelTally.hpp"

// What a box replica's task adds: the box's reaction rates and reaction
// kernel, and its well-mixed replicas, each sampled at the box's passes;
// with a kernel to run on (--kernel-from), the kernel model's replicas too,
// as one task of the same kind.
struct WellMixedTaskResult {
    int boxReplica = 0;
    RateTally boxRates;
    KernelTally boxKernel;
    std::vector<WellMixedTaskResult> kernelModel;  // empty, or the kernel model's replicas
    std::vector<ReplicaResult> replicas;  // in replica order
    std::vector<RateTally> rates;         // of each replica
    // Each replica's histogram when its conversion first reached the box
    // replica's final conversion (empty if it never did), and that pass.
    double equalConversionTarget = 0;
    std::vector<std::vector<long>> equalConversionCounts;
    std::vector<long> equalConversionPasses;
};
