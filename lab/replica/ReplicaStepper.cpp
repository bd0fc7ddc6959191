/*
 * Advances one replica step by step and gathers its samples, snapshots and result on the way. The
 * constructor seeds, starts the world and observes pass 0; each Step then moves the world and,
 * when a pass falls due, runs it and lets AfterPass settle sampling, the end and the hook. Finish
 * closes the result from the last observation. World, model and settings are held by reference, so
 * they must outlive the stepper.
 */
#include "lab/replica/ReplicaStepper.hpp"

#include <cmath>

#include "lab/replica/ReplicaSeed.hpp"
#include "sim/Simulation.hpp"
#include "sim/StepSchedule.hpp"
#include "sim/WorldFingerprint.hpp"

ReplicaStepper::ReplicaStepper(Simulation& world, const LabModel& model, const LabSettings& settings, int replica)
    : world_(world), model_(model), settings_(settings), snapshots_(settings.snapshotAt) {
    result_.replica = replica;
    SeedReplica(settings.seed, replica);
    started_ = model.StartWorld(world, settings);
    if (!started_) {
        done_ = true;
        return;
    }
    // A conversion target or snapshot targets need the conversion after every pass; without them
    // AfterPass observes only at the sampling passes.
    watchConversion_ = settings.untilConversion >= 0 || !settings.snapshotAt.empty();
    const double conversion = Observe(0, true);
    const bool reachedAtStart = settings.untilConversion >= 0 && conversion >= settings.untilConversion;
    done_ = reachedAtStart || pass_ >= settings.passes;
}

double ReplicaStepper::Observe(long pass, bool sample) {
    const Observation seen = model_.Observe(world_);
    const double conversion = seen.figures.empty() ? std::nan("") : seen.figures[0];
    if (sample) result_.samples.push_back(Sample{pass, seen.figures});
    snapshots_.Observe(pass, conversion, seen.lengthCounts);
    last_ = seen;
    return conversion;
}

bool ReplicaStepper::Step() {
    if (done_) return false;
    world_.Step();
    if (!PassFollowsStep(stepCount_)) return false;
    if (probe_) probe_->BeforePass(world_);
    model_.ReactionPass(world_);
    if (probe_) probe_->AfterPass(world_);
    ++pass_;
    AfterPass();
    return true;
}

void ReplicaStepper::AfterPass() {
    const bool sample = pass_ % settings_.sampleEvery == 0;
    double conversion = std::nan("");
    if (sample || watchConversion_) conversion = Observe(pass_, sample);
    sampledLast_ = sample;
    // conversion is NaN when this pass was not observed or the model gave no figures. Comparing
    // with NaN is false, so then only the pass limit ends the run.
    if (pass_ >= settings_.passes || (settings_.untilConversion >= 0 && conversion >= settings_.untilConversion))
        done_ = true;
    if (hook_ && (done_ || pass_ % hookEvery_ == 0)) CallHook();
}

void ReplicaStepper::SetSnapshotHook(long every, SnapshotHook hook) {
    hookEvery_ = every > 0 ? every : 1;
    hook_ = std::move(hook);
    if (hook_ && started_) CallHook();
}

ReplicaSnapshot ReplicaStepper::Current() const {
    ReplicaSnapshot snapshot;
    snapshot.pass = pass_;
    snapshot.done = done_;
    if (!started_) return snapshot;
    Observation seen = model_.Observe(world_);
    snapshot.figures = std::move(seen.figures);
    snapshot.lengthCounts = std::move(seen.lengthCounts);
    return snapshot;
}

void ReplicaStepper::CallHook() const { hook_(Current()); }

ReplicaResult ReplicaStepper::Finish() {
    if (!started_) return result_;
    // With sampleEvery 10 and 25 passes, samples exist for 0, 10 and 20; this adds 25 and
    // refreshes last_ for the final counts.
    if (!sampledLast_) Observe(pass_, true);
    result_.passes = pass_;
    result_.complete = done_;
    result_.finalCounts = last_.lengthCounts;
    result_.snapshots = snapshots_.InRequestedOrder();
    // A finished replica's world is the one of its last pass, where it
    // stopped stepping; a replica stopped early may have moved on from its
    // last pass by a few steps, and is run again in full on --resume.
    if (done_) result_.worldFingerprint = FingerprintText(WorldFingerprint(world_));
    return result_;
}
