// The chain-growth reaction pass and frame.
#include <benchmark/benchmark.h>

#include "FrameLoop.hpp"
#include "PerBead.hpp"
#include "RandomHelper.hpp"
#include "Simulation.hpp"

namespace {

constexpr int defaultBeads = 300;

// A run of the program's kind, stepped until half the beads are in chains.
void GrowToHalf(Simulation& sim) {
    twister.seed(6);
    normal.reset();
    sim.Initialize(defaultBeads, 5);
    sim.SetProbabilities(0, 0);  // initiation at once, no termination
    int steps = 0;
    while (sim.Conversion() < 0.5f) {
        sim.Step();
        if (++steps % 100 == 0) sim.TryBonding();
    }
}

// Five growing chains and half the beads free.
void BM_TryBonding_Chain(benchmark::State& state) {
    Simulation sim(60, 60);
    GrowToHalf(sim);
    for (auto _ : state) sim.TryBonding();
    ReportPerBead(state, defaultBeads);
    state.counters["conversion"] = sim.Conversion();
}

// One frame at the defaults: 250 steps with angle tests, a pass every 100, and
// the statistics refresh (longest, shortest, M_n, conversion).
void BM_Frame_Chain(benchmark::State& state) {
    Simulation sim(60, 60);
    twister.seed(7);
    normal.reset();
    sim.Initialize(defaultBeads, 5);
    sim.SetProbabilities(50, 0);
    TimeFrames(state, sim, [&] {
        benchmark::DoNotOptimize(sim.LongestChain());
        benchmark::DoNotOptimize(sim.ShortestChain());
        benchmark::DoNotOptimize(sim.M_n());
        benchmark::DoNotOptimize(sim.Conversion());
    });
}

}  // namespace

BENCHMARK(BM_TryBonding_Chain);
BENCHMARK(BM_Frame_Chain)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
