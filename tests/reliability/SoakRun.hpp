#pragma once

// The soak loop both models' soak tests share. Header-only: it calls the
// model's TryBonding, which only the test program's own model library defines.
#include <gtest/gtest.h>

#include <string>

#include "sim/RandomHelper.hpp"
#include "sim/Simulation.hpp"
#include "sim/StepSchedule.hpp"
#include "tests/reliability/SoakSettings.hpp"
#include "tests/support/AllocationCounter.hpp"
#include "tests/support/Invariants.hpp"
#include "tests/support/MoveTracker.hpp"

class SoakRun {
public:
    long stepsRun = 0;
    long passes = 0;
    std::string failure;  // the first broken invariant, with the step or pass it followed
};

// Runs `steps` Brownian steps on the programs' own schedule (a pass after
// every 100th step, counted across calls, one call per 1000 steps like a few
// frames), checking the moves after every step and every invariant after
// every pass. `fillStatistics(input)` hands the model's figures to the check
// after each pass; they are cleared again afterwards. Stops at the first
// failure.
template <class FillStatistics>
SoakRun RunSoak(Simulation& sim, MoveTracker& tracker, InvariantInput& input, long steps,
                FillStatistics fillStatistics) {
    SoakRun run;
    int stepCount = 0;
    while (run.stepsRun < steps && run.failure.empty()) {
        AdvanceSimulation(
            1000, stepsBetweenPasses, stepCount,
            [&] {
                sim.Step();
                ++run.stepsRun;
                tracker.AfterStep(sim);
                if (!run.failure.empty()) return;
                const std::string found = Describe(CheckMoves(sim, input));
                if (!found.empty()) run.failure = "after step " + std::to_string(run.stepsRun) + ":\n" + found;
            },
            [&] {
                sim.TryBonding();
                ++run.passes;
                tracker.AfterPass(sim);
                fillStatistics(input);
                const std::string found = run.failure.empty() ? Describe(CheckInvariants(sim, input)) : "";
                if (!found.empty()) run.failure = "after pass " + std::to_string(run.passes) + ":\n" + found;
                input.chainStatistics.reset();
                input.molecules.reset();
            },
            [] {});
    }
    return run;
}

// Seeds the random source for one trial, with no draw of an earlier trial
// left in the distributions, so that a trial repeats from its name alone.
inline void StartSoakTrial(unsigned seed) {
    twister.seed(seed);
    normal.reset();
    uniform.reset();
}

// Records the run's steps and passes with the test's result.
inline void RecordSoakRun(const SoakRun& run) {
    testing::Test::RecordProperty("steps", static_cast<int>(run.stepsRun));
    testing::Test::RecordProperty("passes", static_cast<int>(run.passes));
}

// Restarts a 60 x 60 box, with the random source seeded 2024 and the given
// reaction settings, a thousand times, cycling through five starts
// (`restart(sim, k)` for k = 0 to 4) with three passes after each: the live
// block count after every later cycle is the one after the first, so no bead
// is left behind.
template <class Restart>
void ExpectRestartsKeepMemoryFlat(float energy, float unbondingSetting, Restart restart) {
    twister.seed(2024);
    Simulation sim(60, 60);
    sim.SetProbabilities(energy, unbondingSetting);
    long baseline = 0;
    for (int run = 0; run < 1000; ++run) {
        restart(sim, run % 5);
        for (int pass = 0; pass < 3; ++pass) sim.TryBonding();
        if (run == 4) baseline = LiveAllocations();
        if (run > 4 && run % 5 == 4) {
            ASSERT_EQ(LiveAllocations(), baseline) << "after run " << run;
        }
    }
}
