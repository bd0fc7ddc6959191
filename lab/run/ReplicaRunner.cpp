#include "ReplicaRunner.hpp"

#include <cmath>
#include <random>

#include "RandomHelper.hpp"
#include "Simulation.hpp"

void SeedReplica(std::uint64_t seed, int replica) {
    std::seed_seq sequence{static_cast<std::uint32_t>(seed & 0xffffffffu), static_cast<std::uint32_t>(seed >> 32),
                           static_cast<std::uint32_t>(replica)};
    twister.seed(sequence);
    // The distributions keep state between draws (the normal one holds a
    // second value): forget it, so nothing carries over from another replica.
    normal.reset();
    uniform.reset();
}

namespace {

// The world starts as the programs' does, in a box of the settings' side.
class ReplicaRun {
public:
    ReplicaRun(const LabModel& model, const LabSettings& settings, ReplicaResult& result)
        : model_(model), settings_(settings), result_(result), taken_(settings.snapshotAt.size(), false) {}

    // Records the sample and the snapshots due at `pass`; returns the conversion.
    double Observe(Simulation& world, long pass, bool sample) {
        const Observation seen = model_.Observe(world);
        const double conversion = seen.figures.empty() ? std::nan("") : seen.figures[0];
        if (sample) result_.samples.push_back(Sample{pass, seen.figures});
        for (size_t i = 0; i < settings_.snapshotAt.size(); ++i) {
            if (taken_[i] || !(conversion >= settings_.snapshotAt[i])) continue;
            taken_[i] = true;
            pending_.push_back(Snapshot{settings_.snapshotAt[i], pass, conversion, seen.lengthCounts});
        }
        last_ = seen;
        return conversion;
    }

    void Finish(long passes, bool complete) {
        result_.passes = passes;
        result_.complete = complete;
        result_.finalCounts = last_.lengthCounts;
        // Snapshots in the order they were requested.
        for (double target : settings_.snapshotAt)
            for (const Snapshot& s : pending_)
                if (s.target == target) {
                    result_.snapshots.push_back(s);
                    break;
                }
    }

private:
    const LabModel& model_;
    const LabSettings& settings_;
    ReplicaResult& result_;
    std::vector<bool> taken_;
    std::vector<Snapshot> pending_;
    Observation last_;
};

}  // namespace

ReplicaResult RunReplica(const LabModel& model, const LabSettings& settings, int replica, const std::atomic<bool>* stop,
                         const PassObserver& onPass) {
    const double side = settings.BoxSide();
    Simulation world(side, side);
    return RunReplicaIn(world, model, settings, replica, stop, onPass);
}

ReplicaResult RunReplicaIn(Simulation& world, const LabModel& model, const LabSettings& settings, int replica,
                           const std::atomic<bool>* stop, const PassObserver& onPass) {
    ReplicaResult result;
    result.replica = replica;
    SeedReplica(settings.seed, replica);
    if (!model.StartWorld(world, settings)) return result;

    ReplicaRun run(model, settings, result);
    const bool watchConversion = settings.untilConversion >= 0 || !settings.snapshotAt.empty();
    double conversion = run.Observe(world, 0, true);
    bool sampledLast = true;
    long pass = 0;
    bool stopped = false;
    const bool reachedAtStart = settings.untilConversion >= 0 && conversion >= settings.untilConversion;
    // The programs' schedule: their step counter starts at 0 and a pass
    // follows every step at which it is a multiple of BondingSteps, so the
    // first pass comes after step 1 and the others BondingSteps steps apart.
    while (!reachedAtStart && pass < settings.passes) {
        if (stop && stop->load()) {
            stopped = true;
            break;
        }
        const int steps = pass == 0 ? 1 : labBondingSteps;
        for (int s = 0; s < steps; ++s) world.Step();
        model.ReactionPass(world);
        ++pass;
        const bool sample = pass % settings.sampleEvery == 0;
        if (sample || watchConversion) conversion = run.Observe(world, pass, sample);
        sampledLast = sample;
        if (onPass) onPass(pass);
        if (settings.untilConversion >= 0 && conversion >= settings.untilConversion) break;
    }
    if (!sampledLast) run.Observe(world, pass, true);
    run.Finish(pass, !stopped);
    return result;
}
