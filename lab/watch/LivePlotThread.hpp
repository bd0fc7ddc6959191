#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"
#include "lab/watch/LiveData.hpp"
#include "lab/watch/OtherReplicas.hpp"
#include "lab/watch/WellMixedEnsemble.hpp"

class PlotCanvas;

// The two live plots, redrawn on a thread of their own so that the frames
// never wait for PLplot. Every tick it redraws one plot, the two in turn,
// and only when what that plot shows has changed (the replica's figures,
// the keys' choices, its size, the other replicas' files): each plot at
// most 1 / (2 * tick) times a second.
class LivePlotThread {
public:
    static constexpr int plotCount = LiveData::plotCount;
    static constexpr int tickMilliseconds = 100;
    // Ticks between looks for the other replicas' files: a second.
    static constexpr int ticksPerLookForFiles = 10;

    // `replica` is the watched one; the others' files are read as they appear.
    LivePlotThread(const LabModel& model, const LabSettings& settings, int replica, LiveData& data);
    ~LivePlotThread();  // stops the thread and waits for it
    LivePlotThread(const LivePlotThread&) = delete;
    LivePlotThread& operator=(const LivePlotThread&) = delete;

    // A plot's pixels: straight RGBA, rows from the top, at their size.
    struct Page {
        std::vector<std::uint8_t> rgba;
        int width = 0, height = 0;
    };
    // Copies plot `which`'s latest page into `page` when it is newer than
    // `seen`, and updates `seen`. True when copied.
    bool TakeIfNewer(int which, long& seen, Page& page);

    // The well-mixed band where it has got to: its pass and the mean over
    // its replicas of each time curve's figure there.
    struct BandEnd {
        long pass = -1;
        int replicas = 0;
        double mean[WellMixedEnsemble::figureCount] = {};
    };
    BandEnd Band() const;
    // Pages drawn so far, for the benchmark.
    long Renders() const { return renders_.load(); }

private:
    struct Wanted;
    void Run();
    void Copy(Wanted& wanted);
    void Draw(int which, const Wanted& wanted, const WellMixedEnsemble& wellMixed, const OtherReplicas& others,
              std::unique_ptr<PlotCanvas>& canvas);
    void PublishBand(const WellMixedEnsemble& wellMixed);

    const LabModel& model_;
    const LabSettings& settings_;
    int replica_;
    LiveData& data_;
    mutable std::mutex outputMutex_;
    Page output_[plotCount];
    long outputVersion_[plotCount] = {0, 0};
    BandEnd band_;
    std::atomic<bool> stop_{false};
    std::atomic<long> renders_{0};
    std::thread thread_;
};
