#pragma once

#include "sim/Simulation.hpp"
#include "sim/StepSchedule.hpp"

// Drives `World` as the program's frame does, through the programs' step
// schedule (a reaction pass after the first Brownian step, then one every
// BondingSteps steps), one step per frame, until `passes` reaction passes have
// run.
inline void RunAsTheProgramDoes(Simulation& World, long passes) {
    int stepCount = 0;
    long done = 0;
    while (done < passes)
        AdvanceSimulation(
            1, BondingSteps, stepCount, [&] { World.Step(); },
            [&] {
                World.TryBonding();
                ++done;
            },
            [] {});
}
