/*
 * Tests each observation against the targets still open, stores the matches as they come, and puts
 * them in target order on request.
 */
#include "lab/replica/SnapshotTaker.hpp"

SnapshotTaker::SnapshotTaker(const std::vector<double>& targets) : targets_(targets), taken_(targets.size(), false) {}

void SnapshotTaker::Observe(long pass, double conversion, const std::vector<long>& lengthCounts) {
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        if (taken_[i] || !(conversion >= targets_[i])) continue;
        taken_[i] = true;
        pending_.push_back(Snapshot{targets_[i], pass, conversion, lengthCounts});
    }
}

std::vector<Snapshot> SnapshotTaker::InRequestedOrder() const {
    std::vector<Snapshot> ordered;
    for (double target : targets_)
        for (const Snapshot& s : pending_)
            if (s.target == target) {
                ordered.push_back(s);
                // One match per target: with 0.5 requested twice, pending_ holds two equal
                // entries, and without the break four would be returned.
                break;
            }
    return ordered;
}
