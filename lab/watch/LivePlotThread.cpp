/*
 * Draws the live plots on a thread of its own, so that rendering does not hold up the frames. Each
 * tick takes one plot in turn, copies what it needs from the shared LiveData, and renders it if
 * its inputs have changed. Finished pages and the well-mixed band go out under a second mutex,
 * where TakeIfNewer and Band pick them up. Neither mutex is held while a plot renders.
 */
#include "lab/watch/LivePlotThread.hpp"

#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>

#include "lab/plots/PlotCanvas.hpp"
#include "lab/watch/LivePlots.hpp"
#include "lab/watch/OtherReplicas.hpp"
#include "lab/watch/WellMixedEnsemble.hpp"

// What the plots are asked to show at one tick, copied under the data's lock.
struct LivePlotThread::Wanted {
    // Starts below LiveData's first version, 0, so the first Copy always takes the figures.
    long version = -1;
    long restarts = 0;
    LiveChoices choices;
    PlotSize sizes[plotCount];
    std::vector<Sample> series;
    ReplicaSnapshot latest;
};

namespace {

// What a plot was last drawn from.
struct Drawn {
    long version = -1;
    long others = -1;  // the other replicas read
    LiveChoices choices;
    PlotSize size;
    // A choice that affects just the other plot causes no redraw, and newly read replicas count
    // for the distribution alone.
    bool Same(long v, long o, const LiveChoices& c, const PlotSize& s, int which) const {
        const bool choicesSame = which == 0 ? c.logY == choices.logY && c.cumulative == choices.cumulative
                                            : c.curve == choices.curve;
        return v == version && (which != 0 || o == others) && choicesSame && s == size;
    }
};

}  // namespace

LivePlotThread::LivePlotThread(const LabModel& model, const LabSettings& settings, int replica, LiveData& data)
    : model_(model), settings_(settings), replica_(replica), data_(data) {
    // Started in the body, once every member is initialised, because Run uses them at once.
    thread_ = std::thread([this] { Run(); });
}

LivePlotThread::~LivePlotThread() {
    // Run tests the flag once a tick, so the join can last for a drawing and the sleep after it.
    // The members must outlive the thread.
    stop_ = true;
    thread_.join();
}

// `seen` belongs to the caller, one for each plot; it moves on together with the page, under one
// lock, so a page is handed over once per version.
bool LivePlotThread::TakeIfNewer(int which, long& seen, Page& page) {
    std::lock_guard<std::mutex> hold(outputMutex_);
    if (outputVersion_[which] == seen) return false;
    page = output_[which];
    seen = outputVersion_[which];
    return true;
}

LivePlotThread::BandEnd LivePlotThread::Band() const {
    std::lock_guard<std::mutex> hold(outputMutex_);
    return band_;
}

void LivePlotThread::Draw(int which, const Wanted& wanted, const WellMixedEnsemble& wellMixed,
                          const OtherReplicas& others, std::unique_ptr<PlotCanvas>& canvas) {
    // A canvas of the size asked for: a new one after a resize.
    const PlotSize& size = wanted.sizes[which];
    if (!canvas || canvas->width != size.width || canvas->height != size.height)
        canvas = std::make_unique<PlotCanvas>(size.width, size.height);
    const LivePlot plot =
        which == 0 ? DistributionPlot({model_, settings_, wellMixed, wanted.series, wanted.latest, &others, replica_},
                                      wanted.choices, size.textPixels)
                   : TimeCurvePlot(model_, wellMixed, wanted.series, replica_, wanted.choices.curve, size.textPixels);
    const std::vector<std::uint8_t>& rgba = canvas->Render(plot);
    // Locked after rendering, so a reader waits at most for the copy of the pixels.
    std::lock_guard<std::mutex> hold(outputMutex_);
    output_[which] = Page{rgba, size.width, size.height};
    ++outputVersion_[which];
}

// Copies what the plots are asked for; the replica's figures only when they
// have changed since the last copy.
void LivePlotThread::Copy(Wanted& wanted) {
    std::lock_guard<std::mutex> hold(data_.mutex);
    if (data_.version != wanted.version) {
        wanted.series = data_.series;
        wanted.latest = data_.latest;
        wanted.version = data_.version;
    }
    // Choices and sizes do not raise `version`, so they are copied every time. A restart does
    // raise it, so its count arrives together with the cleared series.
    wanted.restarts = data_.restarts;
    wanted.choices = data_.choices;
    for (int i = 0; i < plotCount; ++i) wanted.sizes[i] = data_.sizes[i];
}

void LivePlotThread::Run() {
    std::unique_ptr<PlotCanvas> canvases[plotCount];
    Drawn drawn[plotCount];
    auto wellMixed = std::make_unique<WellMixedEnsemble>(model_, settings_);
    OtherReplicas others(model_, settings_, replica_);
    long restarts = 0;
    Wanted wanted;
    auto next = std::chrono::steady_clock::now();
    for (long tick = 0; !stop_; ++tick) {
        // Even ticks serve the distribution and odd ones the time curve, each with its own canvas
        // and drawn state.
        const int which = static_cast<int>(tick % plotCount);
        if (tick % ticksPerLookForFiles == 0) others.Refresh();
        Copy(wanted);
        if (wanted.restarts != restarts) {
            // The replica starts again: so does its well-mixed company.
            wellMixed = std::make_unique<WellMixedEnsemble>(model_, settings_);
            restarts = wanted.restarts;
        }
        // After a restart the series is empty and nothing is drawn: the old page stays until the
        // first new snapshot.
        if (!wanted.series.empty() && wanted.sizes[which].Drawable() &&
            !drawn[which].Same(wanted.version, others.count, wanted.choices, wanted.sizes[which], which)) {
            try {
                // The ensemble is brought to the replica's pass before drawing, so both are shown
                // at the same point.
                wellMixed->AdvanceTo(wanted.latest.pass);
                Draw(which, wanted, *wellMixed, others, canvases[which]);
                ++renders_;
            } catch (const std::exception& error) {
                std::cerr << "live plot: " << error.what() << "\n";
            }
            // Recorded even when drawing failed, so the same inputs are not tried again, and the
            // error not repeated, at every tick.
            drawn[which] = {wanted.version, others.count, wanted.choices, wanted.sizes[which]};
            PublishBand(*wellMixed);
        }
        // Deadlines are counted from the previous deadline, not from the end of the drawing, so
        // drawing time does not stretch the ticks; after a slow one the sleep returns at once
        // until the loop has caught up.
        next += std::chrono::milliseconds(tickMilliseconds);
        std::this_thread::sleep_until(next);
    }
}

void LivePlotThread::PublishBand(const WellMixedEnsemble& wellMixed) {
    BandEnd band;
    band.pass = wellMixed.Pass();
    band.replicas = wellMixed.Replicas();
    for (int f = 0; f < WellMixedEnsemble::figureCount; ++f)
        band.mean[f] = wellMixed.mean[f].empty() ? std::nan("") : wellMixed.mean[f].back();
    // The band is filled in first and replaced whole, so its pass and means belong together; a
    // figure without a mean yet is NaN.
    std::lock_guard<std::mutex> hold(outputMutex_);
    band_ = band;
}
