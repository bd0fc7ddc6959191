#pragma once

#include <benchmark/benchmark.h>

// Adds the counter "per_bead": the time of one call divided by the bead count.
inline void ReportPerBead(benchmark::State& state, int beads) {
    state.counters["per_bead"] =
        benchmark::Counter(beads, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
