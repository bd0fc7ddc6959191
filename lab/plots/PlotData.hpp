#pragma once

// What a plot is made of, for the files' plots and the live ones: its series,
// its texts and the ranges of its axes.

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
    bool dashed = false;  // a theory line drawn dashed
    int colourOf = -1;    // a theory line in the colour of measured series colourOf; -1 its own
};

struct Plot {
    std::string title;
    std::string xLabel;
    std::string yLabel;
    std::string note;         // under the title, may be empty; up to two lines, split at '\n'
    bool legendLeft = false;  // the legend in the frame's top left corner, not its top right
    bool logX = false;        // x on a log scale (lengths): every x must be above 0 to be drawn
    // The y axis goes no higher than this (a fraction: 1), the legend's room
    // above the data included: where that room would reach past it, the
    // legend stands over the data, in a corner they leave free (top right
    // for a distribution, top left for a CDF).
    double yCap = std::numeric_limits<double>::infinity();
    std::vector<PlotSeries> measured;  // drawn in the order given
    std::vector<PlotSeries> theory;    // drawn as plain lines, after the measured
};

// The ranges of a plot's axes (RangeOf, Plots.hpp): on the log scale, yMin
// and yMax are powers of ten, given by their exponents.
struct PlotRange {
    double xMin, xMax, yMin, yMax;
};
