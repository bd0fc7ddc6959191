#pragma once

#include <memory>
#include <optional>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"
#include "lab/core/ReplicaResult.hpp"
#include "lab/replica/ReplicaStepper.hpp"
#include "lab/watch/LiveData.hpp"
#include "lab/watch/WatchModel.hpp"
#include "sim/Simulation.hpp"

// The watched replica, stepped a few Brownian steps a frame, and started
// again from its seed on request (R). Its snapshots go to the live data
// every watchSnapshotEvery passes. A replica is the same whatever its steps
// are grouped into and however often it starts again, so its result is the
// one a worker would return; once it has finished, that finished result is
// kept, and a window ended after starting it again still writes it.
class WatchedRun {
public:
    WatchedRun(const LabModel& model, const WatchModel& watch, const LabSettings& settings, int replica,
               LiveData& data);

    // Starts the replica again from its seed, as at the window's start.
    void Restart();
    // Up to `steps` Brownian steps, with their reaction passes, stopping
    // early once `mostSeconds` have gone by or the replica is done. Returns
    // the steps made.
    long Advance(long steps, double mostSeconds);
    // Steps on to the next reaction pass (N, while paused).
    void OnePass();

    bool Done() const { return stepper_->Done(); }
    long Passes() const { return stepper_->Passes(); }
    bool FinishedOnce() const { return finished_.has_value(); }
    Simulation& World() { return *world_; }

    // The replica's result: the first finished one, or the present run
    // marked stopped at its pass. Call once, at the end.
    ReplicaResult Finish();

private:
    void Begin();
    void AfterSteps(bool passed);

    const LabModel& model_;
    const WatchModel& watch_;
    const LabSettings& settings_;
    int replica_;
    LiveData& data_;
    std::unique_ptr<Simulation> world_;
    std::unique_ptr<ReplicaStepper> stepper_;
    bool fresh_ = true;  // no frame has stepped it since it started
    std::optional<ReplicaResult> finished_;
};

// Passes between the snapshots the plots are drawn from: the figures every
// other pass give smooth curves, and the observation they cost (a walk over
// every bead) stays a small part of the stepping.
constexpr long watchSnapshotEvery = 2;
