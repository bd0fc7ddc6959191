// The shared Brownian step, its floor, and the step-growth reaction pass and
// frame. Ratios between these figures are what counts; see scripts/bench.sh.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "bench/BenchWorlds.hpp"
#include "bench/FrameLoop.hpp"
#include "bench/MovedPasses.hpp"
#include "bench/PerBead.hpp"
#include "sim/RandomHelper.hpp"

namespace {

constexpr int defaultBeads = 300;

// Two normal draws for every bead, one call at a time, from `draw` on `engine`.
template <class Engine, class Normal>
void DrawNormalPairs(benchmark::State& state, Engine& engine, Normal& draw) {
    for (auto _ : state) {
        for (int i = 0; i < defaultBeads; ++i) {
            benchmark::DoNotOptimize(draw(engine));
            benchmark::DoNotOptimize(draw(engine));
        }
    }
    ReportPerBead(state, defaultBeads);
}

// The floor of a Brownian step: its two normal draws for every bead, from the
// standard library's own engine and distribution (the stream that `twister`
// and `normal` reproduce).
void BM_NormalPair(benchmark::State& state) {
    std::mt19937 engine(1);
    std::normal_distribution<double> draw(0.0, 1.0);
    DrawNormalPairs(state, engine, draw);
}

// The same draws from `twister` and `normal`, as Step takes them: a block of
// 64 beads' draws at a time.
void BM_NormalPairFast(benchmark::State& state) {
    twister.seed(1);
    normal.reset();
    constexpr int block = 64;
    double draws[2 * block];
    for (auto _ : state) {
        for (int first = 0; first < defaultBeads; first += block) {
            const int count = std::min(block, defaultBeads - first);
            normal.Fill(twister, draws, 2 * count);
            benchmark::DoNotOptimize(draws);
        }
    }
    ReportPerBead(state, defaultBeads);
}

// The same draws one call at a time, as a caller outside Step takes them.
void BM_NormalPairFastCalls(benchmark::State& state) {
    twister.seed(1);
    normal.reset();
    DrawNormalPairs(state, twister, normal);
}

// The C library's logarithm alone, as Fill calls it: on the squared radii of
// accepted points, 64 at a time in a loop without dependencies, 300 for each
// iteration. The radii run through a table of 65,536 (512 KB, in the L2
// cache), so that the branch predictor cannot learn the paths that log takes
// for them, as it would for 300 values met again at every iteration. Its
// share of BM_NormalPairFast is the logarithm's share of the new stream's time.
void BM_NormalPairLog(benchmark::State& state) {
    std::mt19937 engine(1);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    constexpr int block = 64;
    constexpr int tableSize = 1 << 16;
    std::vector<double> r2(tableSize + defaultBeads);
    for (double& r : r2) {
        double x;
        double y;
        do {
            x = uniform(engine);
            y = uniform(engine);
            r = x * x + y * y;
        } while (r > 1.0 || r == 0.0);
    }
    double logs[block];
    int start = 0;
    for (auto _ : state) {
        const double* radii = r2.data() + start;
        for (int first = 0; first < defaultBeads; first += block) {
            const int count = std::min(block, defaultBeads - first);
            for (int i = 0; i < count; ++i) logs[i] = std::log(radii[first + i]);
            benchmark::DoNotOptimize(logs);
            benchmark::ClobberMemory();
        }
        start = (start + defaultBeads) % tableSize;
    }
    ReportPerBead(state, defaultBeads);
}

// Random placement of a whole run: step growth's Initialize.
void BM_Initialize_N(benchmark::State& state) {
    const int beads = static_cast<int>(state.range(0));
    const double side = BoxSideFor(beads);
    Simulation sim(side, side);
    twister.seed(10);
    normal.reset();
    for (auto _ : state) sim.Initialize(beads);
    ReportPerBead(state, beads);
}

void StepFree(benchmark::State& state, int beads) {
    const double side = BoxSideFor(beads);
    Simulation sim(side, side);
    PlaceFreeBeads(sim, beads, 2);
    sim.ignoreAngles = false;
    for (auto _ : state) sim.Step();
    ReportPerBead(state, beads);
}

void BM_Step_Free(benchmark::State& state) { StepFree(state, defaultBeads); }
void BM_Step_Free_N(benchmark::State& state) { StepFree(state, static_cast<int>(state.range(0))); }

// Steps over chains that `layOut` builds. Chains relax into random coils over
// thousands of steps; they are laid out again (untimed) every 1000 steps, so
// most moves are accepted.
template <class LayOut>
void StepChains(benchmark::State& state, Simulation& sim, LayOut layOut) {
    layOut();
    sim.ignoreAngles = false;
    twister.seed(3);
    normal.reset();
    int steps = 0;
    for (auto _ : state) {
        sim.Step();
        if (++steps % 1000 == 0) {
            state.PauseTiming();
            layOut();
            state.ResumeTiming();
        }
    }
    ReportPerBead(state, sim.nBeads);
}

void BM_Step_Chains(benchmark::State& state) {
    Simulation sim(60, 60);
    StepChains(state, sim, [&] { BuildStraightChains(sim); });
    for (int s = 0; s < 500; ++s) sim.Step();  // the share half-way between layouts
    state.counters["accepted"] = AcceptedShare(sim);
}

// The size series of chains: BuildScatteredChains at the density of 300
// beads in the 60 x 60 box. Each move reads the positions of the bead's
// neighbours in its chain, which in a large world lie anywhere in memory.
void BM_Step_Chains_N(benchmark::State& state) {
    const double side = BoxSideFor(static_cast<int>(state.range(0)));
    Simulation sim(side, side);
    StepChains(state, sim, [&] { BuildScatteredChains(sim, 7); });
    state.counters["beads"] = sim.nBeads;
}

// Dimers at the program's defaults, with the bonds their contacts allow made.
void BuildBondedDimers(Simulation& sim, int beads) {
    BuildDimers(sim, beads, 4);
    sim.SetProbabilities(50, 0);
    sim.TryBonding();
}

void ReportConversion(benchmark::State& state, Simulation& sim) {
    state.counters["conversion"] = static_cast<double>(sim.nBeads - sim.NMolecules()) / sim.nBeads;
}

void TryBondingStep(benchmark::State& state, int beads) {
    const double side = BoxSideFor(beads);
    Simulation sim(side, side);
    BuildBondedDimers(sim, beads);
    for (auto _ : state) sim.TryBonding();
    ReportPerBead(state, beads);
    ReportConversion(state, sim);
}

void BM_TryBonding_Step(benchmark::State& state) { TryBondingStep(state, defaultBeads); }
void BM_TryBonding_Step_N(benchmark::State& state) { TryBondingStep(state, static_cast<int>(state.range(0))); }

// The same world, moved between passes (MovedPasses.hpp).
void BM_TryBonding_Step_Moved_N(benchmark::State& state) {
    const int beads = static_cast<int>(state.range(0));
    const double side = BoxSideFor(beads);
    Simulation sim(side, side);
    BuildBondedDimers(sim, beads);
    TimeMovedPasses(state, sim);
    ReportConversion(state, sim);
}

// One frame at the defaults: 250 steps, a pass every 100, and the statistics
// refresh (the molecule count and the conversion).
void BM_Frame_Step(benchmark::State& state) {
    Simulation sim(60, 60);
    twister.seed(5);
    normal.reset();
    sim.Initialize(defaultBeads);
    sim.SetProbabilities(50, 0);
    TimeFrames(state, sim, [&] {
        const int molecules = sim.NMolecules();
        benchmark::DoNotOptimize(static_cast<float>(sim.nBeads - molecules) / static_cast<float>(sim.nBeads));
    });
}

}  // namespace

BENCHMARK(BM_NormalPair);
BENCHMARK(BM_NormalPairFast);
BENCHMARK(BM_NormalPairFastCalls);
BENCHMARK(BM_NormalPairLog);
BENCHMARK(BM_Step_Free);
BENCHMARK(BM_Step_Chains);
BENCHMARK(BM_TryBonding_Step);
BENCHMARK(BM_Frame_Step)->Unit(benchmark::kMicrosecond);
// The size series, at the density of 300 beads in the 60 x 60 box.
BENCHMARK(BM_Initialize_N)->Name("BM_Initialize")->Apply(SizeSeries);
BENCHMARK(BM_Step_Free_N)->Name("BM_Step_Free")->Apply(SizeSeries);
BENCHMARK(BM_Step_Chains_N)->Name("BM_Step_Chains")->Apply(SizeSeries);
BENCHMARK(BM_TryBonding_Step_N)->Name("BM_TryBonding_Step")->Apply(SizeSeries);
BENCHMARK(BM_TryBonding_Step_Moved_N)->Name("BM_TryBonding_Step_Moved")->Apply(SizeSeries)->UseManualTime();

BENCHMARK_MAIN();
