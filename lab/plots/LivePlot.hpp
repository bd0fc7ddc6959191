#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

// What a live plot shows, redrawn as the run goes on: a list of layers drawn
// in order, each in the colour of what it stands for, so that a colour means
// the same thing in every plot and at every moment.
//
//   mark     x                                  y, low, high
//   Bars     bin edges, one more than y         each bin's height (from the axis)
//   Line     the points' x                      the points' y (low, high unused)
//   Band     the points' x                      low and high: the band's edges (y unused)
//
// A line of many points is thinned to about one point per pixel column when
// it is drawn. The legend lists the layers that have a label, inside the
// frame, black on white, in the corner where it hides the least.

enum class LiveRole { Replica, WellMixed, OtherReplicas, Law };
enum class LiveMark { Bars, Line, Band };

struct LiveLayer {
    LiveRole role = LiveRole::Replica;
    LiveMark mark = LiveMark::Line;
    std::string label;  // its legend entry; empty: none
    std::vector<double> x, y, low, high;
};

struct LivePlot {
    std::string title;
    std::string xLabel;
    std::string yLabel;
    bool logY = false;
    // The axes' ranges; NaN where the layers set them (yMin and yMax in the
    // drawn units: on the log scale, exponents of ten).
    double xMin = std::numeric_limits<double>::quiet_NaN();
    double xMax = std::numeric_limits<double>::quiet_NaN();
    double yMin = std::numeric_limits<double>::quiet_NaN();
    double yMax = std::numeric_limits<double>::quiet_NaN();
    // The highest y that room for the legend may raise the axis to, in the
    // drawn units (a fraction's 1: 0 on the log scale); NaN: no limit.
    double yMost = std::numeric_limits<double>::quiet_NaN();
    // The text's size, in pixels: the height of a line of text from the top
    // of its tallest letters to the bottom of its descenders.
    double textPixels = 18;
    std::vector<LiveLayer> layers;
};

struct LiveColour {
    int r, g, b;
};
// The colours of what the plots show, told apart by colour-blind readers
// (the Okabe-Ito palette) and strong on white: the watched replica blue, the
// well-mixed model vermillion, the other replicas black, the law bluish
// green.
LiveColour ColourOf(LiveRole role);
// How opaque a band is: the lines and bars under it show through.
constexpr double liveBandOpacity = 0.3;

// Throws std::invalid_argument for a layer whose lengths do not fit its mark.
void CheckLayer(const LiveLayer& layer);

// The plot box's ranges: the given ones, and the layers' finite values for
// the rest, with 5 % of room on each side (none below 0 for bars on a
// linear scale, which rise from 0). On the log scale y is drawn as its
// exponent: values <= 0 are left out, and the range runs from the decade
// below the lowest bar, band or point to the decade above the highest.
struct LiveRange {
    double xMin, xMax, yMin, yMax;
};
LiveRange RangeOfLayers(const LivePlot& plot);

// Where a legend of `width` x `height` (fractions of the plot box) stands:
// in the corner, of the four, that covers the fewest cells of the layers'
// marks on a grid of `columns` x `rows` over the box (ties go to the top
// right, then top left, bottom right, bottom left). When every corner
// covers some, the range is raised by the legend's height, up to the
// plot's yMost, so that the legend stands above the data, in the top corner
// that covers less.
enum class LegendCorner { TopRight, TopLeft, BottomRight, BottomLeft };
struct LegendPlace {
    LegendCorner corner = LegendCorner::TopRight;
    LiveRange range;  // the plot's range, raised or not
};
LegendPlace PlaceLegend(const LivePlot& plot, const LiveRange& range, double width, double height, int columns = 24,
                        int rows = 12);

// The points of a histogram's outline over bins with `edges`: up and along
// each bin's top, down to 0 at both ends.
struct StepPoints {
    std::vector<double> x, y;
};
StepPoints OutlineOfBins(const std::vector<double>& edges, const std::vector<double>& heights);
// A band over the same bins: flat across each bin, between its low and high.
struct StepBand {
    std::vector<double> x, low, high;
};
StepBand BandOfBins(const std::vector<double>& edges, const std::vector<double>& low,
                    const std::vector<double>& high);

// The indices of the points of a curve that are kept when it is drawn
// `columns` pixels wide over [xMin, xMax]: in each column, the first point
// and those with the lowest and highest y, in their order; the last point
// always. Curves of fewer points than columns are kept whole.
std::vector<std::size_t> ThinnedIndices(const std::vector<double>& x, const std::vector<double>& y, double xMin,
                                        double xMax, int columns);
