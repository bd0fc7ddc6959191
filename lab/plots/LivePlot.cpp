/*
 * Works out the geometry of a live plot without drawing it: the axes' ranges, the legend's corner,
 * stepped points over bins and which points of a curve to keep. PlotCanvas::Render runs CheckLayer
 * on each layer first; its Draw then hands the result of RangeOfLayers to PlaceLegend, and the
 * range that comes back, raised or not, is the one the layers are drawn and thinned in. Range and
 * placement both pass y through DrawnY, so on a log scale they work in exponents of ten. Nothing
 * is kept between calls.
 */
#include "lab/plots/LivePlot.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

// The value as drawn on the plot's y axis: its exponent of ten on the log
// scale, NaN where it cannot be drawn.
// The C library's log10 places points on a live plot's axis, drawn on the
// screen only: it changes no file.
double DrawnY(double y, bool logY) {
    if (!std::isfinite(y)) return std::nan("");
    if (!logY) return y;
    return y > 0 ? std::log10(y) : std::nan("");
}

// Starts inverted, low above high, so that Empty() holds until the first finite value is taken;
// that value then sets both ends. One value alone gives low == high, which counts as not empty.
struct Extent {
    double low = infinity, high = -infinity;
    void Take(double v) {
        if (!std::isfinite(v)) return;
        low = std::min(low, v);
        high = std::max(high, v);
    }
    bool Empty() const { return !(low <= high); }
};

// Widens x and y by one layer's values. On the log scale DrawnY turns values <= 0 into NaN, which
// Take skips. bars is only ever switched on, so it tells whether some layer so far has bars.
void TakeLayer(const LiveLayer& layer, bool logY, Extent& x, Extent& y, bool& bars) {
    for (double v : layer.x) x.Take(v);
    if (layer.mark == LiveMark::Band) {
        for (double v : layer.low) y.Take(DrawnY(v, logY));
        for (double v : layer.high) y.Take(DrawnY(v, logY));
    } else {
        for (double v : layer.y) y.Take(DrawnY(v, logY));
    }
    bars = bars || (layer.mark == LiveMark::Bars && !layer.y.empty());
}

void Pad(double& low, double& high, bool padLow, bool padHigh) {
    const double span = high - low;
    // Taken from the span before either end moves, so both sides get the same room. A span of zero
    // still needs a width: low = high = 20 gives a margin of max(0.5, 2) = 2, hence 18 to 22.
    const double margin = span > 0 ? 0.05 * span : std::max(0.5, 0.1 * std::fabs(low));
    if (padLow) low -= margin;
    if (padHigh) high += margin;
}

// Calls mark(x, y) for points along the layer's marks, in drawn units,
// close enough together that every grid cell a mark crosses gets one.
void ForEachMarkedPoint(const LiveLayer& layer, bool logY, double bottom, double xStep, double yStep,
                        const std::function<void(double, double)>& mark) {
    // A value that has no place on the axis counts as lying at the bottom of the box, so the marks
    // stay connected there.
    const auto drawn = [&](double v) {
        const double d = DrawnY(v, logY);
        return std::isfinite(d) ? d : bottom;
    };
    if (layer.mark == LiveMark::Bars) {
        // Fills the bar's whole area, since a legend would hide its inside as well as its edge.
        // Both steps must be positive for the loops to advance.
        for (std::size_t i = 0; i + 1 < layer.x.size() && i < layer.y.size(); ++i)
            if (layer.y[i] > 0)
                for (double x = layer.x[i]; x <= layer.x[i + 1]; x += xStep)
                    for (double y = bottom; y <= drawn(layer.y[i]); y += yStep) mark(x, y);
        return;
    }
    const bool band = layer.mark == LiveMark::Band;
    // A line is handled as a band whose two edges coincide, so one loop serves both marks.
    const std::vector<double>& lower = band ? layer.low : layer.y;
    const std::vector<double>& upper = band ? layer.high : layer.y;
    for (std::size_t i = 0; i + 1 < layer.x.size() && i + 1 < lower.size() && i + 1 < upper.size(); ++i) {
        const double x0 = layer.x[i], x1 = layer.x[i + 1];
        const double dy = std::max(std::fabs(drawn(upper[i + 1]) - drawn(upper[i])),
                                   std::fabs(drawn(lower[i + 1]) - drawn(lower[i])));
        // Enough pieces that neither x nor the steeper edge moves more than one step between
        // samples. With a width of 5 x steps and a change of 7.5 y steps this gives 1 + 7 = 8.
        const int pieces = 1 + static_cast<int>(std::max(std::fabs(x1 - x0) / xStep, dy / yStep));
        for (int k = 0; k <= pieces; ++k) {
            const double t = static_cast<double>(k) / pieces;
            const double x = x0 + t * (x1 - x0);
            const double low = drawn(lower[i]) + t * (drawn(lower[i + 1]) - drawn(lower[i]));
            const double high = drawn(upper[i]) + t * (drawn(upper[i + 1]) - drawn(upper[i]));
            // Running half a step past high and clamping brings a point close to the upper edge.
            // For a line, low equals high and exactly one point is marked.
            for (double y = low; y <= high + 0.5 * yStep; y += yStep) mark(x, std::min(y, high));
        }
    }
}

}  // namespace

LiveColour ColourOf(LiveRole role) {
    switch (role) {
        case LiveRole::Replica: return {0, 114, 178};
        case LiveRole::WellMixed: return {213, 94, 0};
        case LiveRole::OtherReplicas: return {0, 0, 0};
        case LiveRole::Law: return {0, 158, 115};
    }
    return {0, 0, 0};
}

// The drawing code indexes a layer's vectors together without checking bounds, so this has to pass
// before a layer is drawn.
void CheckLayer(const LiveLayer& layer) {
    const auto refuse = [&](const std::string& what) {
        throw std::invalid_argument("live plot layer \"" + layer.label + "\": " + what);
    };
    switch (layer.mark) {
        case LiveMark::Bars:
            // Empty bars are accepted with no edges or a single one, so a histogram without data
            // yet can be shown.
            if (!layer.y.empty() && layer.x.size() != layer.y.size() + 1) refuse("a bar needs two edges");
            if (layer.y.empty() && layer.x.size() > 1) refuse("edges without bars");
            break;
        case LiveMark::Line:
            if (layer.x.size() != layer.y.size()) refuse("x and y differ in length");
            break;
        case LiveMark::Band:
            if (layer.x.size() != layer.low.size() || layer.x.size() != layer.high.size())
                refuse("x and the band's edges differ in length");
            break;
    }
}

LiveRange RangeOfLayers(const LivePlot& plot) {
    Extent x, y;
    bool bars = false;
    for (const LiveLayer& layer : plot.layers) TakeLayer(layer, plot.logY, x, y, bars);
    // With nothing to draw, a default range keeps the box from having infinite ends.
    if (x.Empty()) x = Extent{0, 1};
    if (y.Empty()) y = plot.logY ? Extent{-1, 0} : Extent{0, 1};
    LiveRange range{x.low, x.high, y.low, y.high};
    Pad(range.xMin, range.xMax, !std::isfinite(plot.xMin), !std::isfinite(plot.xMax));
    if (plot.logY) {
        range.yMin = std::floor(range.yMin);
        // Whole decades, at least one: values from 0.03 to 40 give exponents -2 to 2, while values
        // all equal to 100 give 2 to 3.
        range.yMax = std::max(std::ceil(range.yMax), range.yMin + 1);
    } else {
        const bool fromZero = bars && range.yMin >= 0;
        if (fromZero) range.yMin = 0;
        Pad(range.yMin, range.yMax, !fromZero, true);
    }
    // Given limits go in last, so that neither padding nor rounding to decades can shift them.
    if (std::isfinite(plot.xMin)) range.xMin = plot.xMin;
    if (std::isfinite(plot.xMax)) range.xMax = plot.xMax;
    if (std::isfinite(plot.yMin)) range.yMin = plot.yMin;
    if (std::isfinite(plot.yMax)) range.yMax = plot.yMax;
    return range;
}

namespace {

struct CornerCount {
    LegendCorner corner;
    int covered;
};

// The corner of the four that covers the fewest marked cells, and how many.
CornerCount EmptiestCorner(const LivePlot& plot, const LiveRange& range, double width, double height, int columns,
                           int rows) {
    std::vector<char> covered(static_cast<std::size_t>(columns * rows), 0);
    const double xSpan = range.xMax - range.xMin, ySpan = range.yMax - range.yMin;
    const auto mark = [&](double x, double y) {
        const int c = static_cast<int>(std::floor((x - range.xMin) / xSpan * columns));
        const int r = static_cast<int>(std::floor((y - range.yMin) / ySpan * rows));
        // Marks outside the box are dropped, as is a point exactly on the right or top edge, whose
        // index would be one past the grid.
        if (c >= 0 && c < columns && r >= 0 && r < rows) covered[static_cast<std::size_t>(r * columns + c)] = 1;
    };
    // Steps of half a cell, so that a mark cannot jump over a cell along either axis.
    for (const LiveLayer& layer : plot.layers)
        ForEachMarkedPoint(layer, plot.logY, range.yMin, 0.5 * xSpan / columns, 0.5 * ySpan / rows, mark);
    // Rounded up to whole cells: a width of 0.3 on 24 columns is 7.2, so 8 are counted. The lower
    // bound of 1 makes even an empty legend test one cell.
    const int wide = std::clamp(static_cast<int>(std::ceil(width * columns)), 1, columns);
    const int high = std::clamp(static_cast<int>(std::ceil(height * rows)), 1, rows);
    const auto count = [&](bool right, bool top) {
        int n = 0;
        for (int r = top ? rows - high : 0; r < (top ? rows : high); ++r)
            for (int c = right ? columns - wide : 0; c < (right ? columns : wide); ++c)
                n += covered[static_cast<std::size_t>(r * columns + c)];
        return n;
    };
    struct Candidate {
        LegendCorner corner;
        bool right, top;
    };
    // In the order that takes a tie.
    const Candidate candidates[4] = {{LegendCorner::TopRight, true, true},
                                     {LegendCorner::TopLeft, false, true},
                                     {LegendCorner::BottomRight, true, false},
                                     {LegendCorner::BottomLeft, false, false}};
    // One more than the grid can hold, so the first candidate always replaces it; the strict
    // comparison below then leaves ties to the earlier corner.
    CornerCount best{LegendCorner::TopRight, columns * rows + 1};
    for (const Candidate& c : candidates) {
        const int n = count(c.right, c.top);
        if (n < best.covered) best = {c.corner, n};
    }
    return best;
}

}  // namespace

LegendPlace PlaceLegend(const LivePlot& plot, const LiveRange& range, double width, double height, int columns,
                        int rows) {
    const CornerCount natural = EmptiestCorner(plot, range, width, height, columns, rows);
    if (natural.covered == 0 || !(height > 0 && height < 1)) return {natural.corner, range};
    LiveRange raised = range;
    // Makes the legend's share of the new height equal to the part added: a range of 0 to 8 and a
    // height of 0.2 give 8 / 0.8 = 10, which frees the top fifth.
    raised.yMax = range.yMin + (range.yMax - range.yMin) / (1 - height);
    // yMost limits only the raising; the outer max keeps the axis from dropping below the range it
    // already had.
    if (std::isfinite(plot.yMost)) raised.yMax = std::max(range.yMax, std::min(raised.yMax, plot.yMost));
    const CornerCount top = EmptiestCorner(plot, raised, width, height, columns, rows);
    const bool left = top.corner == LegendCorner::TopLeft || top.corner == LegendCorner::BottomLeft;
    return {left ? LegendCorner::TopLeft : LegendCorner::TopRight, raised};
}

// Each bin gives two points at its height, with a zero point before and after. Edges 0, 1, 2 with
// heights 3, 5 become x 0, 0, 1, 1, 2, 2 and y 0, 3, 3, 5, 5, 0. Lengths that do not fit give an
// empty result, not an exception.
StepPoints OutlineOfBins(const std::vector<double>& edges, const std::vector<double>& heights) {
    StepPoints out;
    if (edges.size() < 2 || heights.size() + 1 != edges.size()) return out;
    out.x.push_back(edges.front());
    out.y.push_back(0);
    for (std::size_t i = 0; i < heights.size(); ++i) {
        out.x.insert(out.x.end(), {edges[i], edges[i + 1]});
        out.y.insert(out.y.end(), {heights[i], heights[i]});
    }
    out.x.push_back(edges.back());
    out.y.push_back(0);
    return out;
}

StepBand BandOfBins(const std::vector<double>& edges, const std::vector<double>& low,
                    const std::vector<double>& high) {
    StepBand out;
    if (edges.size() < 2 || low.size() + 1 != edges.size() || high.size() != low.size()) return out;
    for (std::size_t i = 0; i < low.size(); ++i) {
        // An inner edge appears twice, once for each neighbouring bin, which makes the band step
        // there instead of sloping.
        out.x.insert(out.x.end(), {edges[i], edges[i + 1]});
        out.low.insert(out.low.end(), {low[i], low[i]});
        out.high.insert(out.high.end(), {high[i], high[i]});
    }
    return out;
}

std::vector<std::size_t> ThinnedIndices(const std::vector<double>& x, const std::vector<double>& y, double xMin,
                                        double xMax, int columns) {
    std::vector<std::size_t> kept;
    const std::size_t n = x.size();
    // An empty curve also leaves here, so kept has an element when its back is read at the end.
    if (n <= static_cast<std::size_t>(std::max(columns, 0)) || !(xMax > xMin) || columns < 1) {
        for (std::size_t i = 0; i < n; ++i) kept.push_back(i);
        return kept;
    }
    const double perColumn = columns / (xMax - xMin);
    std::size_t i = 0;
    while (i < n) {
        // One column: the run of points that fall into the same pixel.
        const double column = std::floor((x[i] - xMin) * perColumn);
        // Runs are of consecutive points, so x should be in order; a curve that goes back to a
        // column starts a new run there. Starting at i + 1 ensures that the loop advances.
        std::size_t end = i + 1;
        while (end < n && std::floor((x[end] - xMin) * perColumn) == column) ++end;
        std::size_t low = i, high = i;
        for (std::size_t j = i; j < end; ++j) {
            if (y[j] < y[low]) low = j;
            if (y[j] > y[high]) high = j;
        }
        kept.push_back(i);
        // Index order keeps the curve from doubling back: a run from 4 with its lowest point at 8
        // and its highest at 6 keeps 4, 6, 8. Points that coincide are kept once, so a column's
        // run adds one to three.
        const std::size_t first = std::min(low, high), second = std::max(low, high);
        if (first != i) kept.push_back(first);
        if (second != i && second != first) kept.push_back(second);
        i = end;
    }
    if (kept.back() != n - 1) kept.push_back(n - 1);
    return kept;
}
