/*
 * Draws a progress line on stderr, rewriting it in place with a carriage return. Pass and
 * ReplicaDone update the counters and then call Draw, which works out the rate and time left;
 * Finish ends the line with a newline.
 */
#include "Progress.hpp"

#include <cstdio>

Progress::Progress(bool on, long replicas, long passesPerReplica)
    : on_(on),
      replicas_(replicas),
      passesPerReplica_(passesPerReplica),
      start_(std::chrono::steady_clock::now()),
      lastDraw_(start_) {}

void Progress::ReplicaDone() {
    ++replicasDone_;
    passesDone_ = 0;
    Draw(true);
}

void Progress::Pass(long passesDone) {
    // The argument counts from the replica's start, so only the increase is added: 10 and then 25
    // add 10 and 15.
    passesTotal_ += passesDone - passesDone_;
    passesDone_ = passesDone;
    Draw(false);
}

void Progress::Finish() {
    if (on_) std::fprintf(stderr, "\n");
}

void Progress::Draw(bool force) {
    if (!on_) return;
    const auto now = std::chrono::steady_clock::now();
    // A finished replica is forced through this limit, so its count shows at once.
    if (!force && now - lastDraw_ < std::chrono::milliseconds(250)) return;
    lastDraw_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const double rate = seconds > 0 ? static_cast<double>(passesTotal_) / seconds : 0;
    // Time left from the passes still to run, at most passesPerReplica each
    // (a run to a conversion may end sooner).
    const double left = static_cast<double>((replicas_ - replicasDone_) * passesPerReplica_ - passesDone_);
    std::fprintf(stderr, "\rreplicas %ld/%ld, pass %ld/%ld, %.0f passes/s", replicasDone_, replicas_, passesDone_,
                 passesPerReplica_, rate);
    if (rate > 0) {
        // Rounded to the nearest second: 900 passes left at 12 a second give 75, shown as 1:15.
        const long secondsLeft = static_cast<long>(left / rate + 0.5);
        std::fprintf(stderr, ", %ld:%02ld left   ", secondsLeft / 60, secondsLeft % 60);
    }
    std::fflush(stderr);
}
