#include "lab/watch/LivePlotThread.hpp"

#include <chrono>
#include <iostream>

#include "lab/plots/PlotCanvas.hpp"
#include "lab/watch/LivePlots.hpp"
#include "lab/watch/OtherReplicas.hpp"
#include "lab/watch/WellMixedEnsemble.hpp"

LivePlotThread::LivePlotThread(const LabModel& model, const LabSettings& settings, int replica, LiveData& data,
                               int width, int height)
    : model_(model),
      settings_(settings),
      replica_(replica),
      data_(data),
      width_(width),
      height_(height) {
    thread_ = std::thread([this] { Run(); });
}

LivePlotThread::~LivePlotThread() {
    stop_ = true;
    thread_.join();
}

bool LivePlotThread::TakeIfNewer(int which, long& seen, std::vector<std::uint8_t>& rgba) {
    std::lock_guard<std::mutex> hold(outputMutex_);
    if (outputVersion_[which] == seen) return false;
    rgba = output_[which];
    seen = outputVersion_[which];
    return true;
}

void LivePlotThread::Run() {
    PlotCanvas canvases[plotCount] = {{width_, height_}, {width_, height_}};
    // What each plot was last drawn from: the data's version and the curve.
    long drawnVersion[plotCount] = {-1, -1};
    int drawnCurve = -1;
    WellMixedEnsemble wellMixed(model_, settings_);
    OtherReplicas others(model_, settings_, replica_);
    int turn = 0;
    long tick = 0;
    auto next = std::chrono::steady_clock::now();
    while (!stop_) {
        if (tick++ % ticksPerLookForFiles == 0 && others.Refresh()) drawnVersion[0] = -1;
        std::vector<Sample> series;
        ReplicaSnapshot latest;
        long version = 0;
        int curve = 0;
        {
            std::lock_guard<std::mutex> hold(data_.mutex);
            version = data_.version;
            curve = data_.curve;
            const bool changed =
                turn == 0 ? version != drawnVersion[0] : version != drawnVersion[1] || curve != drawnCurve;
            if (changed && !data_.series.empty()) {
                series = data_.series;
                latest = data_.latest;
            }
        }
        if (!series.empty()) {
            try {
                wellMixed.AdvanceTo(latest.pass);
                const LivePlot plot = turn == 0
                                          ? DistributionPlot(model_, wellMixed, settings_, series, latest, &others)
                                          : TimeCurvePlot(model_, wellMixed, series, curve);
                const std::vector<std::uint8_t>& rgba = canvases[turn].Render(plot);
                std::lock_guard<std::mutex> hold(outputMutex_);
                output_[turn] = rgba;
                ++outputVersion_[turn];
            } catch (const std::exception& error) {
                std::cerr << "live plot: " << error.what() << "\n";
            }
            drawnVersion[turn] = version;
            if (turn == 1) drawnCurve = curve;
            ++renders_;
        }
        turn = 1 - turn;
        next += std::chrono::milliseconds(tickMilliseconds);
        std::this_thread::sleep_until(next);
    }
}
