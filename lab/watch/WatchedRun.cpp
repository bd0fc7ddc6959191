/*
 * Steps the watched replica in batches and can start it again with a new world and stepper. Every
 * start and every batch ends in AfterSteps, which runs the model's hook on the world and keeps the
 * first finished result.
 */
#include "lab/watch/WatchedRun.hpp"

#include <chrono>

WatchedRun::WatchedRun(const LabModel& model, const WatchModel& watch, const LabSettings& settings, int replica,
                       LiveData& data)
    : model_(model), watch_(watch), settings_(settings), replica_(replica), data_(data) {
    Begin();
}

void WatchedRun::Begin() {
    const double side = settings_.BoxSide();
    // The stepper holds the world: it goes first.
    stepper_.reset();
    world_ = std::make_unique<Simulation>(side, side);
    stepper_ = std::make_unique<ReplicaStepper>(*world_, model_, settings_, replica_);
    // The hook captures this, so the object must stay in place while the stepper lives.
    stepper_->SetSnapshotHook(watchSnapshotEvery, [this](const ReplicaSnapshot& s) { data_.Add(s); });
    fresh_ = true;
    AfterSteps(false);
}

void WatchedRun::Restart() {
    data_.Restart();
    Begin();
}

void WatchedRun::AfterSteps(bool passed) {
    // fresh_ lets the hook run once on a new world before any pass has been made.
    if ((passed || fresh_) && watch_.AfterPasses) watch_.AfterPasses(*world_);
    fresh_ = false;
    // Only the first finish is stored; a later run after Restart leaves it alone.
    if (stepper_->Done() && !finished_) finished_ = stepper_->Finish();
}

long WatchedRun::Advance(long steps, double mostSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    bool passed = false;
    long made = 0;
    // The clock is read every so many steps: a step of 300 beads takes
    // microseconds, and reading it costs a fraction of that.
    constexpr long stepsBetweenLooks = 16;
    while (made < steps && !stepper_->Done()) {
        passed |= stepper_->Step();
        ++made;
        // Looked at after 16, 32, ... steps, so a batch can run somewhat past mostSeconds.
        if (made % stepsBetweenLooks == 0 &&
            std::chrono::duration<double>(Clock::now() - start).count() >= mostSeconds)
            break;
    }
    AfterSteps(passed);
    return made;
}

void WatchedRun::OnePass() {
    bool passed = false;
    while (!stepper_->Done() && !(passed = stepper_->Step())) {
    }
    // Snapshots otherwise come every second pass, so a single pass might not reach the plots.
    data_.Add(stepper_->Current());
    AfterSteps(passed);
}

ReplicaResult WatchedRun::Finish() {
    if (finished_) return *finished_;
    return stepper_->Finish();
}
