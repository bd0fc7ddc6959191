#pragma once

#include <vector>

class Simulation;

// Tells apart the two ways a bead's coordinates change: an accepted Brownian
// move and a capture that puts it on the continuation of its chain (in chain
// growth only; a step-growth pass moves no bead).
//
//   call           a bead whose coordinates changed since the last call
//   AfterStep      moved                                    repositioned = false
//   AfterPass      captured and placed                      repositioned = true
class MoveTracker {
public:
    std::vector<double> lastX;
    std::vector<double> lastY;
    std::vector<bool> repositioned;  // by bead index
    long movesSeen = 0;              // accepted moves counted by AfterStep
    long placementsSeen = 0;         // repositionings counted by AfterPass

    void Reset(const Simulation& sim);  // right after Initialize
    void AfterStep(const Simulation& sim);
    void AfterPass(const Simulation& sim);

private:
    void Record(const Simulation& sim, bool byCapture);
};
