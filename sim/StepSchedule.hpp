#pragma once

// The step schedule: when a reaction pass follows a Brownian step. The
// programs' frame, the lab's replicas and the tests and benchmarks that run a
// world as the programs do all follow this one schedule.

// Brownian steps from one reaction pass to the next.
inline constexpr int BondingSteps = 100;

// Counts one Brownian step just made; true when a reaction pass follows it.
// stepCount counts the steps since the last pass and is carried across
// frames, pauses and restarts; a pass follows every step at which it is a
// multiple of stepsPerPass, after which it starts again from 0. Since it
// starts at 0, the very first step is followed by a pass, and the others
// come stepsPerPass steps apart.
inline bool PassFollowsStep(int& stepCount, int stepsPerPass = BondingSteps) {
    const bool due = stepCount % stepsPerPass == 0;
    if (due) stepCount = 0;
    ++stepCount;
    return due;
}

// One frame of simulation work:
//
//   for each of stepsThisFrame steps:
//     step()
//     if a pass follows it (PassFollowsStep): pass(); first pass of the frame -> refresh()
template <class StepFn, class PassFn, class RefreshFn>
void AdvanceSimulation(int stepsThisFrame, int stepsPerPass, int& stepCount, StepFn step, PassFn pass,
                       RefreshFn refresh) {
    bool refreshed = false;
    for (int s = 0; s < stepsThisFrame; ++s) {
        step();
        if (PassFollowsStep(stepCount, stepsPerPass)) {
            pass();
            if (!refreshed) {
                refresh();
                refreshed = true;
            }
        }
    }
}
