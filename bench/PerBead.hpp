#pragma once

#include <benchmark/benchmark.h>

// Adds the counter "per_bead": the time of one call divided by the bead count.
inline void ReportPerBead(benchmark::State& state, int beads) {
    state.counters["per_bead"] =
        benchmark::Counter(beads, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The size series: the bead counts /100 to /100000, each call timed in
// microseconds.
inline void SizeSeries(benchmark::internal::Benchmark* b) {
    for (int beads : {100, 300, 1000, 3000, 10000, 30000, 100000}) b->Arg(beads);
    b->Unit(benchmark::kMicrosecond);
}
