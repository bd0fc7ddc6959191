#pragma once

#include <string>
#include <vector>

#include "lab/plots/Plots.hpp"

// What a live plot shows, redrawn as the run goes on. Unlike the files'
// plots it is small and redrawn several times a second, so its markers are
// polygons (glyphs cost more) and its curves are thinned to about one point
// per pixel column.
//   points   markers, one per (x, y): the watched replica's distribution
//   curves   lines; a curve with an error is drawn over a band of +/- it
//            (the well-mixed model's mean and spread)
//   laws     lines drawn last, over the rest (the closed-form law)
// Each kind takes its colours from its own slot, so that a colour always
// means the same thing whatever else the plot holds.
struct LivePlot {
    std::string title;
    std::string xLabel;
    std::string yLabel;
    bool logY = false;
    std::vector<PlotSeries> points;
    std::vector<PlotSeries> curves;
    std::vector<PlotSeries> laws;
};

struct LiveColour {
    int r, g, b;
};
// The colours of the three kinds, told apart by colour-blind readers (the
// Okabe-Ito palette): the replica blue, the well-mixed model vermillion, the
// law bluish green; a second or third series of a kind takes the next entry
// (the second points are the well-mixed model's and the third the other
// replicas', the second curve the replica's).
constexpr int liveSeriesPerKind = 3;  // colours of a kind; a fourth series takes the first again
constexpr LiveColour livePointColours[liveSeriesPerKind] = {{0, 114, 178}, {213, 94, 0}, {86, 180, 233}};
constexpr LiveColour liveCurveColours[liveSeriesPerKind] = {{213, 94, 0}, {0, 114, 178}, {86, 180, 233}};
constexpr LiveColour liveLawColours[liveSeriesPerKind] = {{0, 158, 115}, {230, 159, 0}, {204, 121, 167}};

// The indices of the points of a curve that are kept when it is drawn
// `columns` pixels wide over [xMin, xMax]: in each column, the first point
// and those with the lowest and highest y, in their order; the last point
// always. Curves of fewer points than columns are kept whole.
std::vector<std::size_t> ThinnedIndices(const std::vector<double>& x, const std::vector<double>& y, double xMin,
                                        double xMax, int columns);
