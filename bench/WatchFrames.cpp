// Not a benchmark of Google Benchmark: the live view's frames on the wall
// clock. It runs chain_growth_lab's live view at its defaults (300 beads, the
// default pace of a pass a second, 30 frames a second) for a number of
// frames while the plots' thread redraws both plots as the replica changes,
// and reports how many frames took more than the 33 ms a frame has, how long
// they took, the passes made and how many plot pages were drawn meanwhile.
// Run it on one processor (taskset -c 0), where the plots' thread takes its
// time from the frames'. Needs an X display.
//   bench_watch_frames [FRAMES [BEADS [PASSES_PER_SECOND]]]
//   (defaults 630: a second of start-up, then 20 s; 300 beads; the default pace)
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "drawing/DisplayConnection.hpp"
#include "drawing/ResourcePath.hpp"
#include "lab/chain_growth_lab/ChainGrowthLabModel.hpp"
#include "lab/chain_growth_lab/ChainGrowthWatch.hpp"
#include "lab/plots/PlotFont.hpp"
#include "lab/watch/WatchWindow.hpp"

namespace {

constexpr double frameBudgetMs = 1000.0 / 30;
constexpr std::size_t warmUpFrames = 30;

double Quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1))];
}

long Over(const std::vector<double>& values, double limit) {
    return std::count_if(values.begin(), values.end(), [limit](double v) { return v > limit; });
}

}  // namespace

int main(int argc, char** argv) {
    if (!DisplayReachable()) {
        std::fprintf(stderr, "bench_watch_frames: needs an X display\n");
        return 1;
    }
    if (!UsePlotFont(PlotFontIn(resourcePath()))) {
        std::fprintf(stderr, "bench_watch_frames: cannot load the plots' font\n");
        return 1;
    }
    LabSettings settings;       // the programs' defaults: 300 beads, P_B 50, 5 initiators
    settings.passes = 1000000;  // never finished within the frames
    settings.replicas = 1;
    if (argc > 2) settings.beads = std::atoi(argv[2]);
    if (argc > 3) settings.speed = std::atof(argv[3]);
    FrameRecord record;
    record.frames = argc > 1 ? std::atol(argv[1]) : 630;
    const std::atomic<bool> othersDone{true};
    WatchReplica(chainGrowthLabModel, chainGrowthWatch, settings, WatchedTask{}, othersDone, &record);

    // The first second opens the window and rasterises the first glyphs and
    // plots: it is reported apart.
    const std::size_t warmUp = std::min<std::size_t>(warmUpFrames, record.workMilliseconds.size());
    const std::vector<double> work(record.workMilliseconds.begin() + static_cast<long>(warmUp),
                                   record.workMilliseconds.end());
    const std::vector<double> interval(record.intervalMilliseconds.begin() + static_cast<long>(warmUp),
                                       record.intervalMilliseconds.end());
    std::printf("first %zu frames (start-up): longest %.2f ms\n", warmUp,
                warmUp ? *std::max_element(record.workMilliseconds.begin(),
                                           record.workMilliseconds.begin() + static_cast<long>(warmUp))
                       : 0.0);
    const double pace = settings.speed > 0 ? settings.speed : watchDefaultSpeed;
    std::printf("%d beads at %g %s a second asked for; %ld passes made\n", settings.beads, pace,
                pace == 1 ? "pass" : "passes", record.passes);
    std::printf("frames after it %zu; plot pages drawn in all %ld (%.1f a second)\n", work.size(), record.plotPages,
                record.plotPages / (static_cast<double>(record.workMilliseconds.size()) / 30.0));
    std::printf(
        "frame work (start to display):  median %.2f ms, 99th percentile %.2f ms, max %.2f ms, over 33 ms: %ld\n",
        Quantile(work, 0.5), Quantile(work, 0.99), Quantile(work, 1.0), Over(work, frameBudgetMs));
    std::printf(
        "frame to frame (as shown):      median %.2f ms, 99th percentile %.2f ms, max %.2f ms, over 40 ms: %ld\n",
        Quantile(interval, 0.5), Quantile(interval, 0.99), Quantile(interval, 1.0), Over(interval, 40.0));
    return 0;
}
