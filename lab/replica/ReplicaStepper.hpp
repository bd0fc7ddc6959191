#pragma once

#include <functional>
#include <vector>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"
#include "lab/core/ReplicaResult.hpp"
#include "lab/kernel/KernelProbe.hpp"
#include "lab/replica/SnapshotTaker.hpp"

class Simulation;

// What a live view of a replica is handed every few reaction passes: copies
// of the model's figures and the chain-length histogram at one pass.
struct ReplicaSnapshot {
    long pass = 0;
    bool done = false;  // the replica has reached its end
    std::vector<double> figures;
    std::vector<long> lengthCounts;
};
using SnapshotHook = std::function<void(const ReplicaSnapshot&)>;

// One replica run one Brownian step at a time, on the programs' schedule
// (sim/StepSchedule.hpp): a reaction pass after the first step, then one
// every BondingSteps steps.
// RunReplicaIn drives it to the end in one go; a live view drives it a few
// steps a frame. Either way the same steps, passes, samples and result
// follow from (seed, replica), whatever the steps are grouped into.
class ReplicaStepper {
public:
    // Seeds the global random source for the replica and starts its world.
    ReplicaStepper(Simulation& world, const LabModel& model, const LabSettings& settings, int replica);

    // One Brownian step, and the reaction pass that follows it when one is
    // due. Returns true when a pass was made. Does nothing once Done().
    bool Step();

    // Calls `hook` at the start, after every `every`-th pass and at the end.
    // Its snapshot is taken by an observation of its own, which reads the
    // world and changes nothing.
    void SetSnapshotHook(long every, SnapshotHook hook);
    // A snapshot of the world now, hook or not.
    ReplicaSnapshot Current() const;
    // Hands the world to `probe` just before and just after each reaction
    // pass from now on (none: null); the probe only reads it.
    void SetKernelProbe(KernelProbe* probe) { probe_ = probe; }

    bool Started() const { return started_; }  // the world could be set up
    bool Done() const { return done_; }        // passes done, or the conversion reached
    long Passes() const { return pass_; }

    // The replica's result: complete when Done(), otherwise marked stopped at
    // the passes made so far. Call once, at the end.
    ReplicaResult Finish();

private:
    double Observe(long pass, bool sample);
    void AfterPass();
    void CallHook() const;

    Simulation& world_;
    const LabModel& model_;
    const LabSettings& settings_;
    ReplicaResult result_;
    SnapshotTaker snapshots_;
    Observation last_;
    bool started_ = false;
    bool done_ = false;
    bool sampledLast_ = true;
    bool watchConversion_ = false;
    long pass_ = 0;
    int stepCount_ = 0;  // the schedule's count, as the programs' frame keeps it
    long hookEvery_ = 0;
    SnapshotHook hook_;
    KernelProbe* probe_ = nullptr;
};
