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
// then each role's colour and its band's.
constexpr int roleCount = 4;
constexpr int roleColour = 2;
constexpr int bandColour = roleColour + roleCount;
int ColourIndex(LiveRole role) { return roleColour + static_cast<int>(role); }
int BandIndex(LiveRole role) { return bandColour + static_cast<int>(role); }
constexpr LiveRole roles[roleCount] = {LiveRole::Replica, LiveRole::WellMixed, LiveRole::OtherReplicas,
                                       LiveRole::Law};

// Lines, in PLplot's widths (about a pixel each): the watched replica's and
// the law's the strongest.
double LineWidthOf(LiveRole role) {
    switch (role) {
        case LiveRole::Replica: return 3.0;
        case LiveRole::Law: return 3.0;
        case LiveRole::WellMixed: return 2.5;
        case LiveRole::OtherReplicas: return 2.0;
    }
    return 2.0;
}

// PLplot's character height is given in millimetres; its Cairo devices
// draw at this many pixels per millimetre of it, measured as the height of
// a line of the plots' font from its ascenders to its descenders
// (PlotCanvasTest checks the text's height in pixels).
constexpr double textPixelsPerMillimetre = 3.3;

// The room around the plot box, in text heights: tick labels and the axis
// label on the left and below, the title above.
constexpr double leftRoom = 5.4, bottomRoom = 3.5, topRoom = 2.4, rightRoom = 1.2;

struct Box {
    LiveRange range;
    int columns;  // pixel columns of the plot box
};

// The C library's log10 places points on a live plot's axis, drawn on the
// screen only: it changes no file.
double DrawnY(double y, const Box& box, bool logY) {
    if (!std::isfinite(y)) return std::nan("");
    if (!logY) return y;
    return y > 0 ? std::log10(y) : box.range.yMin;  // at the axis, where the scale ends
}

void DrawBars(plstream& pls, const LiveLayer& layer, const Box& box, bool logY) {
    const double bottom = logY ? box.range.yMin : 0.0;
    for (std::size_t i = 0; i < layer.y.size(); ++i) {
        const double top = DrawnY(layer.y[i], box, logY);
        if (!std::isfinite(top) || !(layer.y[i] > 0)) continue;
        const double x[4] = {layer.x[i], layer.x[i + 1], layer.x[i + 1], layer.x[i]};
        const double y[4] = {bottom, bottom, top, top};
        pls.col0(ColourIndex(layer.role));
        pls.fill(4, x, y);
        // A white edge keeps neighbouring bars apart.
        pls.col0(0);
        pls.width(1);
        pls.line(4, x, y);
    }
}

void DrawLayerLine(plstream& pls, const LiveLayer& layer, const Box& box, bool logY) {
    DrawnPoints p;
    for (std::size_t i = 0; i < layer.x.size(); ++i) {
        const double y = DrawnY(layer.y[i], box, logY);
        if (!std::isfinite(layer.x[i]) || !std::isfinite(y)) continue;
        p.x.push_back(layer.x[i]);
        p.y.push_back(y);
    }
    DrawnPoints kept;
    for (std::size_t i : ThinnedIndices(p.x, p.y, box.range.xMin, box.range.xMax, box.columns)) {
        kept.x.push_back(p.x[i]);
        kept.y.push_back(p.y[i]);
    }
    DrawLine(pls, kept, ColourIndex(layer.role), LineWidthOf(layer.role));
}

void DrawLayerBand(plstream& pls, const LiveLayer& layer, const Box& box, bool logY) {
    DrawnPoints p;
    for (std::size_t i = 0; i < layer.x.size(); ++i) {
        const double low = DrawnY(layer.low[i], box, logY), high = DrawnY(layer.high[i], box, logY);
        if (!std::isfinite(layer.x[i]) || !std::isfinite(low) || !std::isfinite(high)) continue;
        p.x.push_back(layer.x[i]);
        p.low.push_back(std::max(low, box.range.yMin));
        p.high.push_back(high);
    }
    std::vector<std::size_t> kept = ThinnedIndices(p.x, p.high, box.range.xMin, box.range.xMax, box.columns);
    DrawnPoints thin;
    for (std::size_t i : kept) {
        thin.x.push_back(p.x[i]);
        thin.low.push_back(p.low[i]);
        thin.high.push_back(p.high[i]);
    }
    DrawBand(pls, thin, BandIndex(layer.role));
}

// The legend's entries, their text and their swatches.
struct LegendEntries {
    std::vector<std::string> text;
    std::vector<PLINT> options, colours, textColours, patterns, lineStyles;
    std::vector<PLFLT> boxScales, boxWidths, lineWidths;
    std::size_t longest = 0;  // characters of the longest text
};

LegendEntries EntriesOf(const LivePlot& plot) {
    LegendEntries e;
    for (const LiveLayer& layer : plot.layers) {
        if (layer.label.empty()) continue;
        e.text.push_back(PlplotText(layer.label));
        e.longest = std::max(e.longest, layer.label.size());
        const bool line = layer.mark == LiveMark::Line;
        e.options.push_back(line ? PL_LEGEND_LINE : PL_LEGEND_COLOR_BOX);
        e.colours.push_back(layer.mark == LiveMark::Band ? BandIndex(layer.role) : ColourIndex(layer.role));
        e.textColours.push_back(1);
        e.patterns.push_back(0);
        e.lineStyles.push_back(1);
        e.boxScales.push_back(0.8);
        e.boxWidths.push_back(1);
        e.lineWidths.push_back(LineWidthOf(layer.role));
    }
    return e;
}

// The legend's size as a fraction of the plot box, before PLplot has drawn
// it: an average letter is about half a text height wide, and each entry
// takes legendSpacing text heights.
constexpr double legendSpacing = 1.35;
struct LegendSize {
    double width = 0, height = 0;
};
LegendSize EstimatedLegend(const LegendEntries& e, double textPixels, double boxWidth, double boxHeight) {
    if (e.text.empty()) return {};
    return {(2.2 + 1.5 + 0.5 * static_cast<double>(e.longest)) * textPixels / boxWidth,
            (legendSpacing * static_cast<double>(e.text.size()) + 0.6) * textPixels / boxHeight};
}

PLINT PositionOf(LegendCorner corner) {
    const PLINT inside = PL_POSITION_INSIDE | PL_POSITION_VIEWPORT;
    switch (corner) {
        case LegendCorner::TopRight: return inside | PL_POSITION_TOP | PL_POSITION_RIGHT;
        case LegendCorner::TopLeft: return inside | PL_POSITION_TOP | PL_POSITION_LEFT;
        case LegendCorner::BottomRight: return inside | PL_POSITION_BOTTOM | PL_POSITION_RIGHT;
        case LegendCorner::BottomLeft: return inside | PL_POSITION_BOTTOM | PL_POSITION_LEFT;
    }
    return inside;
}

// Room between the legend and the frame, as fractions of the plot box.
constexpr double legendOffsetX = 0.012, legendOffsetY = 0.02;

// The legend inside the frame: black text on white in a black frame.
// Returns its size as PLplot drew it, with its room to the frame.
LegendSize DrawLegend(plstream& pls, const LegendEntries& e, LegendCorner corner, double swatch) {
    if (e.text.empty()) return {};
    std::vector<const char*> text;
    for (const std::string& t : e.text) text.push_back(t.c_str());
    const PLINT n = static_cast<PLINT>(text.size());
    PLFLT width = 0, height = 0;
    pls.width(1);
    pls.legend(&width, &height, PL_LEGEND_BACKGROUND | PL_LEGEND_BOUNDING_BOX, PositionOf(corner), legendOffsetX,
               legendOffsetY, swatch, 0, 1, 1, n, 1, n, e.options.data(), 0.8, 1.0, legendSpacing, 0.0,
               e.textColours.data(), text.data(), e.colours.data(), e.patterns.data(), e.boxScales.data(),
               e.boxWidths.data(), e.colours.data(), e.lineStyles.data(), e.lineWidths.data(), nullptr, nullptr,
               nullptr, nullptr);
    return {width + 2 * legendOffsetX, height + 2 * legendOffsetY};
}

void DrawFrame(plstream& pls, const LivePlot& plot, const LiveRange& range, int width, int height, double mm) {
    const double h = plot.textPixels;
    pls.adv(0);
    pls.vpor(leftRoom * h / width, 1 - rightRoom * h / width, bottomRoom * h / height, 1 - topRoom * h / height);
    pls.wind(range.xMin, range.xMax, range.yMin, range.yMax);
    pls.schr(mm, 1.0);
    pls.col0(1);
    pls.width(1);
    // Tick labels written out up to six digits, never over a "(x10^n)" apart.
    pls.syax(6, 0);
    pls.sxax(6, 0);
    pls.box("bcnst", 0, 0, plot.logY ? "bcfnstvl" : "bcnstv", 0, 0);
    pls.mtex("b", 2.9, 0.5, 0.5, PlplotText(plot.xLabel).c_str());
    pls.mtex("l", 4.4, 0.5, 0.5, PlplotText(plot.yLabel).c_str());
    pls.mtex("t", 1.0, 0.5, 0.5, PlplotText(plot.title).c_str());
}

void DrawLayers(plstream& pls, const LivePlot& plot, const Box& box) {
    for (const LiveLayer& layer : plot.layers) {
        switch (layer.mark) {
            case LiveMark::Bars: DrawBars(pls, layer, box, plot.logY); break;
            case LiveMark::Line: DrawLayerLine(pls, layer, box, plot.logY); break;
            case LiveMark::Band: DrawLayerBand(pls, layer, box, plot.logY); break;
        }
    }
    pls.col0(1);
    pls.width(1);
    pls.box("bc", 0, 0, "bc", 0, 0);
}

void SetColour(plstream& pls, int index, LiveColour c, double alpha = 1.0) { pls.scol0a(index, c.r, c.g, c.b, alpha); }

}  // namespace

struct PlotCanvas::LegendMemory {
    std::vector<std::string> text;  // the entries it was drawn with
    LegendSize size;                // as PLplot drew it
};

void PlotCanvas::Draw(const LivePlot& plot) {
    plstream& pls = *stream_;
    const double h = plot.textPixels;
    const double boxWidth = width - (leftRoom + rightRoom) * h, boxHeight = height - (bottomRoom + topRoom) * h;
    const LegendEntries entries = EntriesOf(plot);
    // The size the legend had when last drawn with the same entries, or an
    // estimate: it decides where the legend goes before it is drawn.
    LegendSize size = EstimatedLegend(entries, h, boxWidth, boxHeight);
    if (legend_ && legend_->text == entries.text) size = legend_->size;
    const LegendPlace place = PlaceLegend(plot, RangeOfLayers(plot), size.width, size.height);
    const Box box{place.range, std::max(1, static_cast<int>(boxWidth))};
    DrawFrame(pls, plot, box.range, width, height, h / textPixelsPerMillimetre);
    DrawLayers(pls, plot, box);
    const LegendSize drawn = DrawLegend(pls, entries, place.corner, 2.2 * h / boxWidth);
    if (!legend_) legend_ = std::make_unique<LegendMemory>();
    *legend_ = {entries.text, drawn};
}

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
    for (LiveRole role : roles) {
        SetColour(*stream_, ColourIndex(role), ColourOf(role));
        SetColour(*stream_, BandIndex(role), ColourOf(role), liveBandOpacity);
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
    for (const LiveLayer& layer : plot.layers) CheckLayer(layer);
    // The device draws on what is there: the page starts white.
    cairo_save(context_);
    cairo_set_source_rgb(context_, 1, 1, 1);
    cairo_set_operator(context_, CAIRO_OPERATOR_SOURCE);
    cairo_paint(context_);
    cairo_restore(context_);
    {
        std::lock_guard<std::mutex> hold(PlplotMutex());
        ApplyChosenPlotFont();
        Draw(plot);
    }
    cairo_surface_flush(surface_);
    StraightRgbaFromCairo(cairo_image_surface_get_data(surface_), width, height,
                          cairo_image_surface_get_stride(surface_), rgba_);
    return rgba_;
}
