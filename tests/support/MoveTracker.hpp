#pragma once

#include <vector>

class Simulation;

// Tells apart the two ways a bead's coordinates change: an accepted Brownian
// move (after which the bead lies in the box) and a capture that puts it on
// the continuation of its chain (after which it may lie outside the box,
// shifted by whole box lengths, until its next accepted move).
//
//   call           a bead whose coordinates changed since the last call
//   AfterStep      moved: in the box from now on            repositioned = false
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
