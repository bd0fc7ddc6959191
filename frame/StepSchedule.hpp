#pragma once

// One frame of simulation work. stepCount counts the Brownian steps since the
// last reaction pass and is carried across frames, pauses and restarts.
//
//   for each of stepsThisFrame steps:
//     step()
//     if stepCount % stepsPerPass == 0: pass(); stepCount = 0; first pass of the frame -> refresh()
//     stepCount += 1
//
// Since stepCount starts at 0, the very first step is followed by a pass.
template <class StepFn, class PassFn, class RefreshFn>
void AdvanceSimulation(int stepsThisFrame, int stepsPerPass, int& stepCount, StepFn step, PassFn pass,
                       RefreshFn refresh) {
    bool refreshed = false;
    for (int s = 0; s < stepsThisFrame; ++s) {
        step();
        if (stepCount % stepsPerPass == 0) {
            pass();
            stepCount = 0;
            if (!refreshed) {
                refresh();
                refreshed = true;
            }
        }
        ++stepCount;
    }
}
