// The shared Brownian step, its floor, and the step-growth reaction pass and
// frame. Ratios between these figures are what counts; see scripts/bench.sh.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#if defined(__x86_64__)
#include <x86intrin.h>
#endif

#include "bench/BenchWorlds.hpp"
#include "bench/FrameLoop.hpp"
#include "bench/MovedPasses.hpp"
#include "bench/PerBead.hpp"
#include "sim/PolarKernel.hpp"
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

// Squared radii of accepted points of the polar method, a table of 65,536
// (512 KB, in the L2 cache) and 300 more: read 300 at a time from a moving
// start, so that the branch predictor cannot learn the paths that a
// logarithm takes for them, as it would for 300 values met again at every
// iteration.
class RadiiTable {
public:
    static constexpr int size = 1 << 16;
    std::vector<double> r2;
    int start = 0;

    RadiiTable() : r2(size + defaultBeads) {
        std::mt19937 engine(1);
        std::uniform_real_distribution<double> uniform(-1.0, 1.0);
        for (double& r : r2) {
            double x;
            double y;
            do {
                x = uniform(engine);
                y = uniform(engine);
                r = x * x + y * y;
            } while (r > 1.0 || r == 0.0);
        }
    }
    const double* Next() {
        const double* radii = r2.data() + start;
        start = (start + defaultBeads) % size;
        return radii;
    }
};

// `stage` on 300 radii, 64 at a time, in a loop without dependencies.
template <class Stage>
void RadiiInBlocks(benchmark::State& state, Stage stage) {
    RadiiTable table;
    constexpr int block = 64;
    double out[block];
    for (auto _ : state) {
        const double* radii = table.Next();
        for (int first = 0; first < defaultBeads; first += block) {
            const int count = std::min(block, defaultBeads - first);
            stage(radii + first, count, out);
            benchmark::DoNotOptimize(out);
            benchmark::ClobberMemory();
        }
    }
    ReportPerBead(state, defaultBeads);
}

// The project's logarithm alone, in the chosen kernel's width, as its
// factors stage takes it inside Fill; its share of BM_NormalPairFast is the
// logarithm's share of the new stream's time.
void BM_NormalPairLog(benchmark::State& state) {
    const PolarKernel& kernel = ChosenPolarKernel();
    RadiiInBlocks(state, [&](const double* r2, int count, double* out) { kernel.logarithms(r2, count, out); });
}

// The C library's log alone, one call a radius: what the standard's stream
// pays for its logarithm.
void BM_NormalPairCLog(benchmark::State& state) {
    RadiiInBlocks(state, [](const double* r2, int count, double* out) {
        for (int i = 0; i < count; ++i) out[i] = std::log(r2[i]);
    });
}

#if defined(__x86_64__)
// Time stamp counter ticks per second, measured once against the steady clock.
double TicksPerSecond() {
    static const double perSecond = [] {
        const auto t0 = std::chrono::steady_clock::now();
        const unsigned long long c0 = __rdtsc();
        while (std::chrono::steady_clock::now() - t0 < std::chrono::milliseconds(50)) {
        }
        const auto t1 = std::chrono::steady_clock::now();
        const unsigned long long c1 = __rdtsc();
        return static_cast<double>(c1 - c0) / std::chrono::duration<double>(t1 - t0).count();
    }();
    return perSecond;
}

// Times `timed` on the points kept by the chosen kernel's points stage, run
// just before it as PolarNormal::Fill runs them: the words of `twister` from
// where the last round stopped, as many candidates as Fill tests for the
// pairs still wanted, fewer at the end of a block (there the points stage
// runs out of whole groups of candidates and takes its last ones one by
// one), then `timed` on the squared radii of the points kept, counted in
// ticks. Only `timed` is timed; the result is the ticks per kept point
// (counter ticks_per_point) and their time.
template <class Timed>
void AfterPointsStage(benchmark::State& state, Timed timed) {
    const PolarKernel& kernel = ChosenPolarKernel();
    twister.seed(1);
    constexpr int batch = 64;
    double x[batch + 3];
    double y[batch + 3];
    double r2[batch + 3];
    double out[batch];
    unsigned long long ticks = 0;
    long long points = 0;
    for (auto _ : state) {
        unsigned long long iterationTicks = 0;
        for (int first = 0; first < defaultBeads; first += batch) {
            int pairs = std::min(batch, defaultBeads - first);
            while (pairs > 0) {
                const int available = BlockTwister::stateSize - twister.next;
                if (available < 4) {  // Fill draws one point across the blocks here
                    twister.Twist();
                    continue;
                }
                int kept = 0;
                const int candidates = std::min(available / 4, pairs + pairs / 2 + 4);
                const int tested =
                    kernel.points(twister.tempered + twister.next, candidates, pairs, x, y, r2, kept);
                twister.next += 4 * tested;
                const unsigned long long t0 = __rdtsc();
                timed(r2, kept, out);
                const unsigned long long t1 = __rdtsc();
                benchmark::DoNotOptimize(out);
                benchmark::ClobberMemory();
                iterationTicks += t1 - t0;
                points += kept;
                pairs -= kept;
            }
        }
        ticks += iterationTicks;
        state.SetIterationTime(static_cast<double>(iterationTicks) / TicksPerSecond());
    }
    state.counters["ticks_per_point"] = points ? static_cast<double>(ticks) / static_cast<double>(points) : 0;
    ReportPerBead(state, defaultBeads);
}

// Times `timed` alone on radii from the table, 64 at a time, as
// AfterPointsStage times it.
template <class Timed>
void Alone(benchmark::State& state, Timed timed) {
    RadiiTable table;
    constexpr int batch = 64;
    double out[batch];
    unsigned long long ticks = 0;
    long long points = 0;
    for (auto _ : state) {
        const double* radii = table.Next();
        unsigned long long iterationTicks = 0;
        for (int first = 0; first < defaultBeads; first += batch) {
            const int count = std::min(batch, defaultBeads - first);
            const unsigned long long t0 = __rdtsc();
            timed(radii + first, count, out);
            const unsigned long long t1 = __rdtsc();
            benchmark::DoNotOptimize(out);
            benchmark::ClobberMemory();
            iterationTicks += t1 - t0;
            points += count;
        }
        ticks += iterationTicks;
        state.SetIterationTime(static_cast<double>(iterationTicks) / TicksPerSecond());
    }
    state.counters["ticks_per_point"] = points ? static_cast<double>(ticks) / static_cast<double>(points) : 0;
    ReportPerBead(state, defaultBeads);
}

// The factors stage (logarithm, division, square root) inside Fill's order
// and alone. Code that a kernel's last instructions slow down shows here: on
// processors that pay for SSE instructions run while the upper halves of the
// AVX registers are in use, a kernel that left them so would make the code
// after it several times slower (scripts/bench.sh prints the ratios).
void BM_FillFactors(benchmark::State& state) {
    const PolarKernel& kernel = ChosenPolarKernel();
    AfterPointsStage(state, [&](const double* r2, int count, double* out) { kernel.factors(r2, count, out); });
}

void BM_Factors(benchmark::State& state) {
    const PolarKernel& kernel = ChosenPolarKernel();
    Alone(state, [&](const double* r2, int count, double* out) { kernel.factors(r2, count, out); });
}

// The C library's log, SSE code, right after the points stage and alone: the
// loop that such a penalty once made six times slower inside Fill.
void BM_FillCLog(benchmark::State& state) {
    AfterPointsStage(state, [](const double* r2, int count, double* out) {
        for (int i = 0; i < count; ++i) out[i] = std::log(r2[i]);
    });
}

void BM_CLog(benchmark::State& state) {
    Alone(state, [](const double* r2, int count, double* out) {
        for (int i = 0; i < count; ++i) out[i] = std::log(r2[i]);
    });
}
#endif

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
BENCHMARK(BM_NormalPairCLog);
#if defined(__x86_64__)
BENCHMARK(BM_FillFactors)->UseManualTime();
BENCHMARK(BM_Factors)->UseManualTime();
BENCHMARK(BM_FillCLog)->UseManualTime();
BENCHMARK(BM_CLog)->UseManualTime();
#endif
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
