/*
 * Works out the place of each part of the window, in whole pixels, from the window's size alone.
 */
#include "lab/watch/WatchLayout.hpp"

#include <algorithm>
#include <cmath>

namespace {

// The sizes at 1280 x 720, in pixels, that scale with the window.
constexpr double textAtBase = 18;
constexpr double plotTextAtBase = 17;
constexpr int smallestText = 12;
constexpr double barPerText = 1.75;
// The largest share of the width the box takes.
constexpr double boxMostShare = 0.55;
// The black lines between the parts.
constexpr int edge = 2;

}  // namespace

WatchLayout WatchLayoutFor(int width, int height) {
    WatchLayout l;
    // A size of 0 is raised to 1, so later divisions by the width or height stay defined.
    l.width = std::max(width, 1);
    l.height = std::max(height, 1);
    const double s = std::min(l.width / static_cast<double>(watchWidth), l.height / static_cast<double>(watchHeight));
    l.textSize = std::max(smallestText, static_cast<int>(std::lround(textAtBase * s)));
    l.plotTextPixels = std::max<double>(smallestText, std::round(plotTextAtBase * s));
    const int bar = static_cast<int>(std::lround(barPerText * l.textSize));
    // Three bars and one line are taken off the height: 720 - 3 * 32 - 2 = 622.
    const int middle = std::max(1, l.height - 3 * bar - edge);
    // In a narrow window the width decides: at 800 x 720 the middle is 655 high but the box is
    // 440.
    const int side = std::max(1, std::min(middle, static_cast<int>(boxMostShare * l.width)));
    l.settings = {0, 0, l.width, bar};
    l.box = {0, bar, side, side};
    const int plotsX = side + edge, plotsWidth = std::max(1, l.width - plotsX);
    const int upper = middle / 2;
    l.distribution = {plotsX, bar, plotsWidth, upper};
    // The lower plot takes the odd pixel, so 655 splits into 327 and 328 without a gap.
    l.curve = {plotsX, bar + upper, plotsWidth, middle - upper};
    l.boxEdge = {side, bar, edge, middle};
    l.middleEdge = {0, bar + middle, l.width, edge};
    l.legend = {0, bar + middle + edge, l.width, bar};
    l.status = {0, l.height - bar, l.width, bar};
    return l;
}

int TextLeft(const WatchRect& bar, int size) { return bar.x + static_cast<int>(std::lround(0.6 * size)); }

int TextTop(const WatchRect& bar, int size) {
    return bar.y + (bar.height - static_cast<int>(std::lround(1.25 * size))) / 2;
}
