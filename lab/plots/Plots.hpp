#pragma once

// The lab's figures, drawn by PLplot's Cairo devices (no display needed):
//   WriteBandPlot          a figure against reaction passes, each curve with a
//                          band of +/- its error (one standard error)
//   WriteDistributionPlot  a chain-length distribution, number fraction on a
//                          log scale, measured points with error bars and
//                          the theory as a line
//   WriteSweepPlot         a figure against a swept setting, points with
//                          error bars and an optional theory curve
// A series with bins (xFrom, xTo) is drawn as a histogram: a step over each
// bin at the point's height, its error bar at the bin's middle. On the log
// scale an error bar whose lower end reaches 0 is cut at a third of its
// point and marked there with a small downward triangle, instead of running
// down to the axis.
// The legend stands inside the frame, at its top, in room kept free above the
// data. The format follows the path's extension: ".png" or ".svg", plotWidth x
// plotHeight pixels. Each file is drawn under a temporary name in the same
// folder and renamed, so an interrupted run leaves no half-written plot.

#include <limits>
#include <string>
#include <vector>

constexpr int plotWidth = 800;
constexpr int plotHeight = 600;

// One curve or set of points. `error` is empty (no band, no error bars) or
// as long as `y`; x and y have the same length.
struct PlotSeries {
    std::string label;  // legend entry
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> error;
    // A histogram's bins: where each point's bin starts and ends along x
    // (drawn as a step at the point's height); empty for plain points.
    std::vector<double> xFrom = {};
    std::vector<double> xTo = {};
    bool dashed = false;    // a theory line drawn dashed
    int colourOf = -1;      // a theory line in the colour of measured series colourOf; -1 its own
};

struct Plot {
    std::string title;
    std::string xLabel;
    std::string yLabel;
    std::string note;                  // under the title, may be empty; up to two lines, split at '\n'
    bool legendLeft = false;           // the legend in the frame's top left corner, not its top right
    bool logX = false;                 // x on a log scale (lengths): every x must be above 0 to be drawn
    // The y axis goes no higher than this (a fraction: 1), the legend's room
    // above the data included: where that room would reach past it, the
    // legend stands over the data, in a corner they leave free (top right
    // for a distribution, top left for a CDF).
    double yCap = std::numeric_limits<double>::infinity();
    std::vector<PlotSeries> measured;  // drawn in the order given
    std::vector<PlotSeries> theory;    // drawn as plain lines, after the measured
};

// Each throws std::invalid_argument for a series whose lengths disagree or a
// path without ".png"/".svg", and std::runtime_error, naming the path, when
// the file cannot be written. Points that are not finite are left out; on the
// log-scale distribution, so are fractions <= 0 (with their error bars
// clipped at the axis).
// The axes' ranges a plot is drawn with: every finite point, band and error
// bar, with 5 % of room on each side. On the log scale (logY) yMin and yMax
// are powers of ten, given by their exponents: the range runs out to whole
// decades, and at most one decade below the decade of the lowest measured
// point, so that an error bar reaching down to nearly 0 (a length seen in one
// replica only) or a law tabulated far into its tail does not squeeze the
// points into the top of the plot; such bars and lines are clipped at the
// axis. Without drawable points the range is [0, 1] x [0, 1] (log: 10^-1 to
// 10^0).
struct PlotRange {
    double xMin, xMax, yMin, yMax;
};
PlotRange RangeOf(const Plot& plot, bool logY);

void WriteBandPlot(const Plot& plot, const std::string& path);
void WriteDistributionPlot(const Plot& plot, const std::string& path);
void WriteSweepPlot(const Plot& plot, const std::string& path);
