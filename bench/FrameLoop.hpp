#pragma once

// The frame benchmark both models share. Header-only: it calls the model's
// TryBonding, which only the benchmark program's own model library defines.
#include <benchmark/benchmark.h>

#include "bench/PerBead.hpp"
#include "sim/Simulation.hpp"
#include "sim/StepSchedule.hpp"

// Times whole frames at the defaults: 250 steps, a pass every 100, then
// `refreshStatistics` as the panel does. A hundred untimed frames first take
// the run past its start-up transient.
template <class RefreshStatistics>
void TimeFrames(benchmark::State& state, Simulation& sim, RefreshStatistics refreshStatistics) {
    int stepCount = 0;
    auto frame = [&] {
        AdvanceSimulation(
            250, BondingSteps, stepCount, [&] { sim.Step(); }, [&] { sim.TryBonding(); }, refreshStatistics);
    };
    for (int i = 0; i < 100; ++i) frame();
    for (auto _ : state) frame();
    ReportPerBead(state, sim.nBeads);
}
