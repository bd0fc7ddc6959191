#include "lab/plots/PlotCanvas.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include <plplot/plstream.h>

#include "lab/plots/PlotDrawing.hpp"
#include "lab/plots/PlotFont.hpp"
#include "lab/plots/PlplotLock.hpp"

namespace {

// Colour map 0 as the live plots use it: 0 the background, 1 axes and text,
// then two entries per kind of series and the curves' bands.
constexpr int pointColour = 2;
constexpr int curveColour = pointColour + liveSeriesPerKind;
constexpr int lawColour = curveColour + liveSeriesPerKind;
constexpr int bandColour = lawColour + liveSeriesPerKind;
int Nth(std::size_t i) { return static_cast<int>(i % liveSeriesPerKind); }
// A band lets the curves and points under it show through.
constexpr double bandOpacity = 0.25;
// Markers: squares this many pixels across, big enough to see on a
// projector, small enough that neighbouring lengths stay apart.
constexpr double markerPixels = 5;
// The plot box inside the page, as fractions of it: room on the left for the
// y labels, below for the x label, above for the title and the legend.
constexpr double boxLeft = 0.12, boxRight = 0.97, boxBottom = 0.15, boxTop = 0.84;

// The finite drawn points of a series, thinned to the box's pixel columns,
// with the band's edges when it has an error.
DrawnPoints DrawableOf(const PlotSeries& s, const PlotRange& box, bool logY, int columns) {
    const DrawnPoints all = PointsOf(s, box, logY);
    DrawnPoints kept;
    for (std::size_t i : ThinnedIndices(all.x, all.y, box.xMin, box.xMax, columns)) {
        kept.x.push_back(all.x[i]);
        kept.y.push_back(all.y[i]);
        kept.low.push_back(all.low[i]);
        kept.high.push_back(all.high[i]);
    }
    return kept;
}

void DrawMarkers(plstream& pls, const DrawnPoints& d, int colour, double halfX, double halfY) {
    pls.col0(colour);
    for (std::size_t i = 0; i < d.x.size(); ++i) {
        const double x[4] = {d.x[i] - halfX, d.x[i] + halfX, d.x[i] + halfX, d.x[i] - halfX};
        const double y[4] = {d.y[i] - halfY, d.y[i] - halfY, d.y[i] + halfY, d.y[i] + halfY};
        pls.fill(4, x, y);
    }
}

// One row of legend entries above the box, each in its series' colour.
void DrawLegend(plstream& pls, const LivePlot& plot) {
    struct Entry {
        const std::string* label;
        int colour;
    };
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < plot.points.size(); ++i)
        entries.push_back({&plot.points[i].label, pointColour + Nth(i)});
    for (std::size_t i = 0; i < plot.curves.size(); ++i)
        entries.push_back({&plot.curves[i].label, curveColour + Nth(i)});
    for (std::size_t i = 0; i < plot.laws.size(); ++i) entries.push_back({&plot.laws[i].label, lawColour + Nth(i)});
    pls.schr(0, 0.8);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        pls.col0(entries[i].colour);
        const double at = (static_cast<double>(i) + 0.5) / static_cast<double>(entries.size());
        pls.mtex("t", 0.8, at, 0.5, PlplotText(*entries[i].label).c_str());
    }
    pls.schr(0, 1.0);
}

void Draw(plstream& pls, const LivePlot& plot, int width, int height) {
    Plot forRange;
    forRange.measured = plot.points;
    forRange.measured.insert(forRange.measured.end(), plot.curves.begin(), plot.curves.end());
    forRange.theory = plot.laws;
    const PlotRange box = RangeOf(forRange, plot.logY);
    const int columns = static_cast<int>((boxRight - boxLeft) * width);

    pls.adv(0);
    pls.vpor(boxLeft, boxRight, boxBottom, boxTop);
    pls.wind(box.xMin, box.xMax, box.yMin, box.yMax);
    pls.col0(1);
    pls.width(1);
    pls.schr(0, 0.9);
    pls.box("bcnst", 0, 0, plot.logY ? "bcnstvl" : "bcnstv", 0, 0);
    pls.lab(PlplotText(plot.xLabel).c_str(), PlplotText(plot.yLabel).c_str(), "");
    pls.schr(0, 1.1);
    pls.mtex("t", 2.2, 0.5, 0.5, PlplotText(plot.title).c_str());
    pls.schr(0, 1.0);

    for (std::size_t i = 0; i < plot.curves.size(); ++i)
        if (!plot.curves[i].error.empty())
            DrawBand(pls, DrawableOf(plot.curves[i], box, plot.logY, columns), bandColour + Nth(i));
    for (std::size_t i = 0; i < plot.curves.size(); ++i)
        DrawLine(pls, DrawableOf(plot.curves[i], box, plot.logY, columns), curveColour + Nth(i), 2.0);
    const double halfX = 0.5 * markerPixels * (box.xMax - box.xMin) / ((boxRight - boxLeft) * width);
    const double halfY = 0.5 * markerPixels * (box.yMax - box.yMin) / ((boxTop - boxBottom) * height);
    for (std::size_t i = 0; i < plot.points.size(); ++i) {
        // Markers are not thinned: each is one length of the distribution.
        const DrawnPoints all = DrawableOf(plot.points[i], box, plot.logY, std::numeric_limits<int>::max());
        DrawMarkers(pls, all, pointColour + Nth(i), halfX, halfY);
    }
    for (std::size_t i = 0; i < plot.laws.size(); ++i)
        DrawLine(pls, DrawableOf(plot.laws[i], box, plot.logY, columns), lawColour + Nth(i), 2.0);

    pls.col0(1);
    pls.width(1);
    pls.box("bc", 0, 0, "bc", 0, 0);
    DrawLegend(pls, plot);
}

void SetColour(plstream& pls, int index, LiveColour c, double alpha = 1.0) { pls.scol0a(index, c.r, c.g, c.b, alpha); }

}  // namespace

void StraightRgbaFromCairo(const unsigned char* data, int width, int height, int stride,
                           std::vector<std::uint8_t>& rgba) {
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::uint8_t* out = rgba.data();
    for (int row = 0; row < height; ++row) {
        const unsigned char* in = data + static_cast<std::ptrdiff_t>(row) * stride;
        for (int column = 0; column < width; ++column, in += 4, out += 4) {
            std::uint32_t word;
            std::memcpy(&word, in, 4);  // native-endian A, R, G, B from the high byte down
            const unsigned a = word >> 24;
            unsigned r = (word >> 16) & 0xff, g = (word >> 8) & 0xff, b = word & 0xff;
            if (a != 0 && a != 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            out[0] = static_cast<std::uint8_t>(r);
            out[1] = static_cast<std::uint8_t>(g);
            out[2] = static_cast<std::uint8_t>(b);
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
}

PlotCanvas::PlotCanvas(int width_, int height_) : width(width_), height(height_) {
    if (width < 1 || height < 1) throw std::invalid_argument("a plot canvas needs a positive size");
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    context_ = cairo_create(surface_);
    if (cairo_status(context_) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(context_);
        cairo_surface_destroy(surface_);
        throw std::runtime_error("cannot make a plot canvas of " + std::to_string(width) + " x " +
                                 std::to_string(height));
    }
    std::lock_guard<std::mutex> hold(PlplotMutex());
    stream_ = std::make_unique<plstream>();
    stream_->sdev("extcairo");
    stream_->spage(0, 0, width, height, 0, 0);
    SetColour(*stream_, 0, {255, 255, 255});
    SetColour(*stream_, 1, {0, 0, 0});
    for (int i = 0; i < liveSeriesPerKind; ++i) {
        SetColour(*stream_, pointColour + i, livePointColours[i]);
        SetColour(*stream_, curveColour + i, liveCurveColours[i]);
        SetColour(*stream_, lawColour + i, liveLawColours[i]);
        SetColour(*stream_, bandColour + i, liveCurveColours[i], bandOpacity);
    }
    stream_->init();
    stream_->cmd(PLESC_DEVINIT, context_);
}

PlotCanvas::~PlotCanvas() {
    {
        std::lock_guard<std::mutex> hold(PlplotMutex());
        stream_.reset();
    }
    cairo_destroy(context_);
    cairo_surface_destroy(surface_);
}

const std::vector<std::uint8_t>& PlotCanvas::Render(const LivePlot& plot) {
    for (const auto* kind : {&plot.points, &plot.curves, &plot.laws})
        for (const PlotSeries& s : *kind) CheckSeries(s);
    // The device draws on what is there: the page starts white.
    cairo_save(context_);
    cairo_set_source_rgb(context_, 1, 1, 1);
    cairo_set_operator(context_, CAIRO_OPERATOR_SOURCE);
    cairo_paint(context_);
    cairo_restore(context_);
    {
        std::lock_guard<std::mutex> hold(PlplotMutex());
        ApplyChosenPlotFont();
        Draw(*stream_, plot, width, height);
    }
    cairo_surface_flush(surface_);
    StraightRgbaFromCairo(cairo_image_surface_get_data(surface_), width, height,
                          cairo_image_surface_get_stride(surface_), rgba_);
    return rgba_;
}
