/*
 * Drives a ReplicaStepper pass by pass until the replica is done or a stop is requested, in a box
 * world made here or handed in by the caller.
 */
#include "lab/replica/ReplicaRunner.hpp"

#include "lab/replica/ReplicaStepper.hpp"
#include "sim/Simulation.hpp"

ReplicaResult RunReplica(const LabModel& model, const LabSettings& settings, int replica, const std::atomic<bool>* stop,
                         const PassObserver& onPass) {
    const double side = settings.BoxSide();
    Simulation world(side, side);
    return RunReplicaIn(world, model, settings, replica, stop, onPass);
}

ReplicaResult RunReplicaIn(Simulation& world, const LabModel& model, const LabSettings& settings, int replica,
                           const std::atomic<bool>* stop, const PassObserver& onPass, KernelProbe* probe) {
    ReplicaStepper run(world, model, settings, replica);
    run.SetKernelProbe(probe);
    if (onPass) onPass(0);
    // A stop is seen between passes; Finish marks the replica stopped there.
    while (!run.Done() && !(stop && stop->load())) {
        // Step also returns false once the replica is done, so this loop ends only because the
        // outer test has just ruled that out.
        while (!run.Step()) {}
        if (onPass) onPass(run.Passes());
    }
    return run.Finish();
}
