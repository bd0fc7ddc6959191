#pragma once

#include <vector>

#include "lab/core/ReplicaResult.hpp"

// The snapshots of --snapshot-at a replica takes, the box's and the
// well-mixed model's alike: each target once, at the first observation whose
// conversion reaches it. The targets are read, not copied: they must outlive
// the taker.
class SnapshotTaker {
public:
    explicit SnapshotTaker(const std::vector<double>& targets);

    // One observation: takes the distribution for every target not taken yet
    // that the conversion reaches (none when it is NaN).
    void Observe(long pass, double conversion, const std::vector<long>& lengthCounts);
    // The snapshots taken, in the order the targets were given.
    std::vector<Snapshot> InRequestedOrder() const;

private:
    const std::vector<double>& targets_;
    std::vector<bool> taken_;
    std::vector<Snapshot> pending_;  // in the order they were taken
};
