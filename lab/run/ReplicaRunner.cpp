#include "lab/run/ReplicaRunner.hpp"

#include <random>

#include "lab/run/ReplicaStepper.hpp"
#include "sim/RandomHelper.hpp"
#include "sim/Simulation.hpp"

void SeedReplica(std::uint64_t seed, int replica) {
    std::seed_seq sequence{static_cast<std::uint32_t>(seed & 0xffffffffu), static_cast<std::uint32_t>(seed >> 32),
                           static_cast<std::uint32_t>(replica)};
    twister.seed(sequence);
    // The distributions keep state between draws (the normal one holds a
    // second value): forget it, so nothing carries over from another replica.
    normal.reset();
    uniform.reset();
}

ReplicaResult RunReplica(const LabModel& model, const LabSettings& settings, int replica, const std::atomic<bool>* stop,
                         const PassObserver& onPass) {
    const double side = settings.BoxSide();
    Simulation world(side, side);
    return RunReplicaIn(world, model, settings, replica, stop, onPass);
}

ReplicaResult RunReplicaIn(Simulation& world, const LabModel& model, const LabSettings& settings, int replica,
                           const std::atomic<bool>* stop, const PassObserver& onPass) {
    ReplicaStepper run(world, model, settings, replica);
    if (onPass) onPass(0);
    // A stop is seen between passes; Finish marks the replica stopped there.
    while (!run.Done() && !(stop && stop->load())) {
        while (!run.Step()) {}
        if (onPass) onPass(run.Passes());
    }
    return run.Finish();
}
