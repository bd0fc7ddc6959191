/*
 * Finds moved beads by comparing coordinates with the copies from the previous call. Reset has to
 * come first, and each step or pass needs its own call, or a change is credited to the wrong
 * cause.
 */
#include "tests/support/MoveTracker.hpp"

#include "sim/Simulation.hpp"

void MoveTracker::Reset(const Simulation& sim) {
    lastX.assign(sim.beads.size(), 0);
    lastY.assign(sim.beads.size(), 0);
    repositioned.assign(sim.beads.size(), false);
    for (std::size_t i = 0; i < sim.beads.size(); ++i) {
        lastX[i] = sim.beads[i]->x;
        lastY[i] = sim.beads[i]->y;
    }
}

void MoveTracker::Record(const Simulation& sim, bool byCapture) {
    // Beads appended after Reset have no stored position and are skipped.
    for (std::size_t i = 0; i < sim.beads.size() && i < lastX.size(); ++i) {
        const Bead* b = sim.beads[i];
        if (b->x == lastX[i] && b->y == lastY[i]) continue;
        repositioned[i] = byCapture;
        ++(byCapture ? placementsSeen : movesSeen);
        lastX[i] = b->x;
        lastY[i] = b->y;
    }
}

void MoveTracker::AfterStep(const Simulation& sim) { Record(sim, false); }

void MoveTracker::AfterPass(const Simulation& sim) { Record(sim, true); }
