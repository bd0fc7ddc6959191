#include "lab/plots/PlotDrawing.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <plplot/plstream.h>

void CheckSeries(const PlotSeries& s) {
    if (s.x.size() != s.y.size())
        throw std::invalid_argument("plot series \"" + s.label + "\": x and y differ in length");
    if (!s.error.empty() && s.error.size() != s.y.size())
        throw std::invalid_argument("plot series \"" + s.label + "\": error and y differ in length");
}

std::string PlplotText(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '#') out += '#';
    }
    return out;
}

double ErrorAt(const PlotSeries& s, std::size_t i) {
    return s.error.empty() || !std::isfinite(s.error[i]) ? 0.0 : std::fabs(s.error[i]);
}

// The C library's log10 here only places points on a plot's axis, as
// PLplot's own drawing does with the C library's maths: it changes no
// number of a data file, and the plot files are checked to be the same
// under the C library's plain maths (tests/lab/program/lab_kernels.sh).
double Drawn(double y, bool logY) {
    if (!std::isfinite(y)) return std::numeric_limits<double>::quiet_NaN();
    if (!logY) return y;
    // Zero and negative values have no logarithm; NaN lets callers skip them with one isfinite
    // test.
    return y > 0 ? std::log10(y) : std::numeric_limits<double>::quiet_NaN();
}

DrawnPoints PointsOf(const PlotSeries& s, const PlotRange& box, bool logY, bool logX, bool cutLow) {
    DrawnPoints p;
    for (std::size_t i = 0; i < s.y.size(); ++i) {
        const double y = Drawn(s.y[i], logY);
        const double x = Drawn(s.x[i], logX);
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        const double e = ErrorAt(s, i);
        const double high = Drawn(s.y[i] + e, logY);
        double low = Drawn(s.y[i] - e, logY);
        const bool cut = cutLow && logY && e > 0 && !(low > y - 2);
        if (cut) low = y - lowCut;
        p.x.push_back(x);
        p.y.push_back(y);
        p.high.push_back(high);
        p.low.push_back(std::isfinite(low) ? std::max(low, box.yMin) : box.yMin);
        p.cut.push_back(cut);
    }
    return p;
}

void DrawLine(plstream& pls, const DrawnPoints& p, int colour, double width) {
    if (p.x.size() < 2) return;
    pls.col0(colour);
    pls.width(width);
    pls.line(static_cast<PLINT>(p.x.size()), p.x.data(), p.y.data());
}

void DrawBand(plstream& pls, const DrawnPoints& p, int colour) {
    if (p.x.size() < 2) return;
    std::vector<double> x(p.x), y(p.high);
    // Walking the low edge backwards closes the outline: three points make six corners.
    for (std::size_t i = p.x.size(); i-- > 0;) {
        x.push_back(p.x[i]);
        y.push_back(p.low[i]);
    }
    pls.col0(colour);
    pls.fill(static_cast<PLINT>(x.size()), x.data(), y.data());
}
