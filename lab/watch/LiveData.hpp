#pragma once

#include <mutex>
#include <vector>

#include "lab/replica/ReplicaStepper.hpp"
#include "lab/watch/LivePlots.hpp"

// What each live plot is drawn at: its size in pixels and its text's.
struct PlotSize {
    int width = 0, height = 0;  // 0: not laid out yet
    double textPixels = 18;
    // Room for the axes, their labels and a little of the plot box.
    bool Drawable() const { return width >= 12 * textPixels && height >= 8 * textPixels; }
    bool operator==(const PlotSize& o) const {
        return width == o.width && height == o.height && textPixels == o.textPixels;
    }
    bool operator!=(const PlotSize& o) const { return !(*this == o); }
};

// What the live view has seen of its replica and what its keys and its
// window ask of the plots, shared between the frames' thread (which writes)
// and the plots' thread (which reads). Every field is read and written under
// `mutex`; `version` counts changes of the replica's figures, so that a plot
// is redrawn only when what it shows has changed.
class LiveData {
public:
    static constexpr int plotCount = 2;  // 0 the distribution, 1 the time curve

    std::mutex mutex;
    long version = 0;
    long restarts = 0;           // R: the replica started again from its seed
    std::vector<Sample> series;  // the figures of every snapshot, in pass order
    ReplicaSnapshot latest;      // the last snapshot, with its histogram
    LiveChoices choices;
    PlotSize sizes[plotCount];

    void Add(const ReplicaSnapshot& snapshot) {
        std::lock_guard<std::mutex> hold(mutex);
        if (!series.empty() && series.back().pass == snapshot.pass) series.pop_back();
        series.push_back(Sample{snapshot.pass, snapshot.figures});
        latest = snapshot;
        ++version;
    }
    // Forgets the replica's figures: it starts again from its first pass.
    void Restart() {
        std::lock_guard<std::mutex> hold(mutex);
        series.clear();
        latest = ReplicaSnapshot{};
        ++restarts;
        ++version;
    }
};
