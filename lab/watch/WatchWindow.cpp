/*
 * Runs the live view's frame loop on the calling thread until its window closes, then returns the
 * replica's result.
 */
#include "lab/watch/WatchWindow.hpp"

#include "lab/watch/WatchSession.hpp"

ReplicaResult WatchReplica(const LabModel& model, const WatchModel& watch, const LabSettings& settings,
                           const WatchedTask& task, const std::atomic<bool>& othersDone, FrameRecord* record) {
    // --- Initialisation
    WatchSession session(model, watch, settings, task, othersDone, record);
    while (session.Open()) {
        // --- Update
        session.Events();
        // Events may just have closed the window; leaving here keeps the replica from stepping
        // further and nothing is drawn.
        if (!session.Open()) break;
        session.Advance();
        session.Collect();
        session.Announce();
        // --- Draw
        session.Draw();
    }
    // --- Shut-down
    return session.End();
}
