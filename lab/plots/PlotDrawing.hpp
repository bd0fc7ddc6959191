#pragma once

#include <string>
#include <vector>

#include "lab/plots/PlotData.hpp"

class plstream;

// What the files' plots and the live plots draw alike: a series checked,
// turned into the points PLplot is given, and drawn as a line or a band.

// Throws std::invalid_argument for a series whose lengths disagree.
void CheckSeries(const PlotSeries& s);

// The text as PLplot shows it literally: '#' starts its escapes, so a
// literal one is written twice.
std::string PlplotText(const std::string& text);

// The error at point i: 0 without errors or where it is not finite.
double ErrorAt(const PlotSeries& s, std::size_t i);

// The value drawn for y: its logarithm on the log-scale plot, NaN where it
// cannot be drawn.
double Drawn(double y, bool logY);

// The finite (x, drawn y) points of a series, with their drawn error limits;
// the low limit is clipped at the box's bottom. With logX, x is drawn as its
// logarithm, and points at x <= 0 are left out. `cut` marks a point whose
// low limit was cut (see lowCut).
struct DrawnPoints {
    std::vector<double> x, y, low, high;
    std::vector<char> cut;
};
// On the log scale, an error bar whose lower end reaches 0 (or below a
// hundredth of its point) is cut at a third of its point: log10 3 below it.
constexpr double lowCut = 0.47712125471966244;
DrawnPoints PointsOf(const PlotSeries& s, const PlotRange& box, bool logY, bool logX = false, bool cutLow = false);

// A line through the points, when there are two or more.
void DrawLine(plstream& pls, const DrawnPoints& p, int colour, double width);
// The band between the points' low and high limits, when there are two or
// more, filled in colour map 0 entry `colour`.
void DrawBand(plstream& pls, const DrawnPoints& p, int colour);
