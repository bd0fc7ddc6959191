// The chain-growth reaction pass and frame.
#include <benchmark/benchmark.h>

#include "bench/BenchWorlds.hpp"
#include "bench/FrameLoop.hpp"
#include "bench/MovedPasses.hpp"
#include "bench/PerBead.hpp"
#include "sim/RandomHelper.hpp"
#include "sim/Simulation.hpp"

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

// A world of `beads` beads at the programs' density, one initiator for every
// 60 beads, half the beads in chains of 30 with a reactive end, the rest free.
// Growing that by Brownian steps takes some 80,000 steps at any size, so the
// chains are assigned by hand: an initiator and the next 29 beads of a block
// of indices, at their random positions. A pass then costs what it costs in
// a run - the grid of the free beads and a search for each reactive end.
void BuildHalfGrown(Simulation& sim, int beads) {
    twister.seed(11);
    normal.reset();
    const int initiators = beads / 60;
    sim.Initialize(beads, initiators);
    sim.SetProbabilities(0, 0);
    for (int j = 0; j < initiators; ++j) {
        Bead* end = sim.beads[j];
        end->active = false;
        for (int k = 0; k < 29; ++k) {
            Bead* b = sim.beads[initiators + 29 * j + k];
            end->next = b;
            b->prev = end;
            b->chainID = j;
            end = b;
        }
        end->active = true;
    }
}

void BM_TryBonding_Chain_N(benchmark::State& state) {
    const int beads = static_cast<int>(state.range(0));
    const double side = BoxSideFor(beads);
    Simulation sim(side, side);
    BuildHalfGrown(sim, beads);
    sim.TryBonding();  // the captures this layout offers at once
    for (auto _ : state) sim.TryBonding();
    ReportPerBead(state, beads);
    state.counters["conversion"] = sim.Conversion();
}

// The same world, moved between passes (MovedPasses.hpp).
void BM_TryBonding_Chain_Moved_N(benchmark::State& state) {
    const int beads = static_cast<int>(state.range(0));
    const double side = BoxSideFor(beads);
    Simulation sim(side, side);
    BuildHalfGrown(sim, beads);
    sim.TryBonding();
    TimeMovedPasses(state, sim);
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
BENCHMARK(BM_TryBonding_Chain_N)->Name("BM_TryBonding_Chain")->Apply(SizeSeries);
BENCHMARK(BM_TryBonding_Chain_Moved_N)->Name("BM_TryBonding_Chain_Moved")->Apply(SizeSeries)->UseManualTime();

BENCHMARK_MAIN();
