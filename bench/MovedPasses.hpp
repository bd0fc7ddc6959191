#pragma once

// The reaction pass timed as a run meets it: on a world that has moved since
// the last pass. Header-only, like FrameLoop.hpp: it calls the model's
// TryBonding.
//
// A pass repeated on a world that does not change takes the same branches
// every time, and the processor's branch predictor learns them: on the
// development machine a repeated pass of 300 or 3,000 step-growth beads took
// half the time of the same pass on the same world moved between passes, while
// at 100,000 beads the two were within a few per cent. Moving the whole world
// by one vector around the box keeps every distance, and so every contact and
// every bond, while the beads meet the cells at new places.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include "bench/PerBead.hpp"
#include "sim/Simulation.hpp"

// Moves every bead by (dx, dy), each below a box length, around the box. A
// bead in the box then lies below two box lengths, and one subtraction brings
// it back, which spares the untimed time of ApplyPeriodicity's remainders;
// that general wrap still takes any bead left outside.
inline void MoveWorld(Simulation& sim, double dx, double dy) {
    for (Bead* b : sim.beads) {
        double x = b->x + dx;
        double y = b->y + dy;
        if (x >= sim.SizeX) x -= sim.SizeX;
        if (y >= sim.SizeY) y -= sim.SizeY;
        if (!(x >= 0 && x < sim.SizeX && y >= 0 && y < sim.SizeY)) sim.ApplyPeriodicity(x, y);
        b->x = x;
        b->y = y;
    }
}

// Times one pass per iteration, each after an untimed move of the world by a
// random vector (its own generator, so the model's draws are the pass's
// alone). Register with UseManualTime(): the time is that of the passes.
inline void TimeMovedPasses(benchmark::State& state, Simulation& sim) {
    std::mt19937 moves(17);
    std::uniform_real_distribution<double> alongX(0, sim.SizeX);
    std::uniform_real_distribution<double> alongY(0, sim.SizeY);
    for (auto _ : state) {
        const double dx = alongX(moves);
        MoveWorld(sim, dx, alongY(moves));
        const auto start = std::chrono::steady_clock::now();
        sim.TryBonding();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    ReportPerBead(state, sim.nBeads);
}
