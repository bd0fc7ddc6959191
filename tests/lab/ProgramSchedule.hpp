#pragma once

#include "frame/StepSchedule.hpp"
#include "sim/Simulation.hpp"

// Drives `World` as the program's frame does, through the frame's own step
// schedule (a reaction pass after the first Brownian step, then one every 100
// steps), one step per frame, until `passes` reaction passes have run.
inline void RunAsTheProgramDoes(Simulation& World, long passes) {
    int stepCount = 0;
    long done = 0;
    while (done < passes)
        AdvanceSimulation(
            1, 100, stepCount, [&] { World.Step(); },
            [&] {
                World.TryBonding();
                ++done;
            },
            [] {});
}
