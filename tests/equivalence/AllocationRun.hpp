#pragma once

#include "sim/Simulation.hpp"
#include "tests/support/AllocationCounter.hpp"

// Blocks allocated over 5000 Steps with a pass after every 100th, once a
// first Step and pass have warmed the world up.
inline long AllocationsOverARun(Simulation& sim) {
    sim.Step();
    sim.TryBonding();
    const long before = AllocationsMade();
    for (int step = 1; step <= 5000; ++step) {
        sim.Step();
        if (step % 100 == 0) sim.TryBonding();
    }
    return AllocationsMade() - before;
}
