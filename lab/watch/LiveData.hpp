#pragma once

#include <mutex>
#include <vector>

#include "lab/run/ReplicaStepper.hpp"

// What the live view has seen of its replica, shared between the frame's
// thread (which adds snapshots) and the plots' thread (which reads them).
// Every field is read and written under `mutex`; `version` counts changes,
// so that a plot is redrawn only when what it shows has changed.
class LiveData {
public:
    std::mutex mutex;
    long version = 0;
    std::vector<Sample> series;  // the figures of every snapshot, in pass order
    ReplicaSnapshot latest;      // the last snapshot, with its histogram
    int curve = 0;               // the time curve shown: 0 conversion, 1 X_n, 2 PDI

    void Add(const ReplicaSnapshot& snapshot) {
        std::lock_guard<std::mutex> hold(mutex);
        if (!series.empty() && series.back().pass == snapshot.pass) series.pop_back();
        series.push_back(Sample{snapshot.pass, snapshot.figures});
        latest = snapshot;
        ++version;
    }
};
