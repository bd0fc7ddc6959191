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

#include <string>

#include "lab/plots/PlotData.hpp"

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
PlotRange RangeOf(const Plot& plot, bool logY);

void WriteBandPlot(const Plot& plot, const std::string& path);
void WriteDistributionPlot(const Plot& plot, const std::string& path);
void WriteSweepPlot(const Plot& plot, const std::string& path);
