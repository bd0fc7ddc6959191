#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"
#include "lab/watch/LiveData.hpp"

// The two live plots, redrawn on a thread of their own so that the frames
// never wait for PLplot. Every tick it redraws one plot, the two in turn,
// and only when what that plot shows has changed: each plot at most
// 1 / (2 * tick) times a second.
class LivePlotThread {
public:
    static constexpr int plotCount = 2;  // 0 the distribution, 1 the time curve
    static constexpr int tickMilliseconds = 100;
    // Ticks between looks for the other replicas' files: a second.
    static constexpr int ticksPerLookForFiles = 10;

    // `replica` is the watched one; the others' files are read as they appear.
    LivePlotThread(const LabModel& model, const LabSettings& settings, int replica, LiveData& data, int width,
                   int height);
    ~LivePlotThread();  // stops the thread and waits for it
    LivePlotThread(const LivePlotThread&) = delete;
    LivePlotThread& operator=(const LivePlotThread&) = delete;

    // Copies plot `which`'s latest pixels (straight RGBA) into `rgba` when
    // they are newer than `seen`, and updates `seen`. True when copied.
    bool TakeIfNewer(int which, long& seen, std::vector<std::uint8_t>& rgba);
    // Pages drawn so far, for the benchmark.
    long Renders() const { return renders_.load(); }

private:
    void Run();

    const LabModel& model_;
    const LabSettings& settings_;
    int replica_;
    LiveData& data_;
    int width_, height_;
    std::mutex outputMutex_;
    std::vector<std::uint8_t> output_[plotCount];
    long outputVersion_[plotCount] = {0, 0};
    std::atomic<bool> stop_{false};
    std::atomic<long> renders_{0};
    std::thread thread_;
};
