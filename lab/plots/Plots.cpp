#include "lab/plots/Plots.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>

#include <plplot/plstream.h>

#include "lab/disk/AtomicFile.hpp"
#include "lab/plots/PlotDrawing.hpp"
#include "lab/plots/PlotFile.hpp"
#include "lab/plots/PlotFont.hpp"
#include "lab/plots/PlotStream.hpp"
#include "lab/plots/PlplotLock.hpp"

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

enum class Style { Band, Points };

double LowestShownDecade(const Plot& plot) {
    double lowest = infinity;
    for (const PlotSeries& s : plot.measured)
        for (std::size_t i = 0; i < s.y.size(); ++i)
            if (std::isfinite(Drawn(s.x[i], plot.logX)) && std::isfinite(Drawn(s.y[i], true)))
                lowest = std::min(lowest, Drawn(s.y[i], true));
    return std::isfinite(lowest) ? std::floor(lowest) - 1 : -infinity;
}

int SeriesColour(std::size_t i) { return PlotSeriesColour(static_cast<int>(i)); }

// The marker of measured points, drawn as text (the Cairo devices draw
// Unicode), and shown the same way in the legend: a black circle.
constexpr const char* pointSymbol = "\u25CF";

// The mark at the lower end of an error bar cut short on the log scale: a
// small downward triangle (in the plots' font, as the point's circle is).
constexpr const char* cutSymbol = "\u25BC";

void DrawPoints(plstream& pls, const DrawnPoints& p, int colour, bool withErrors) {
    if (p.x.empty()) return;
    pls.col0(colour);
    pls.width(1.5);
    if (withErrors) {
        pls.erry(static_cast<PLINT>(p.x.size()), p.x.data(), p.low.data(), p.high.data());
        pls.schr(0, 0.55);
        for (std::size_t i = 0; i < p.cut.size(); ++i)
            if (p.cut[i]) pls.string(1, &p.x[i], &p.low[i], cutSymbol);
    }
    pls.schr(0, 0.65);
    pls.string(static_cast<PLINT>(p.x.size()), p.x.data(), p.y.data(), pointSymbol);
    pls.schr(0, 1.0);
}

// A histogram's steps: each bin a level line at its point's height, and the
// rises between neighbouring bins.
void DrawSteps(plstream& pls, const PlotSeries& s, bool logX, bool logY, int colour) {
    pls.width(1.2);
    std::vector<double> x, y;
    for (std::size_t i = 0; i < s.y.size() && i < s.xFrom.size() && i < s.xTo.size(); ++i) {
        const double from = Drawn(s.xFrom[i], logX), to = Drawn(s.xTo[i], logX), level = Drawn(s.y[i], logY);
        if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(level)) {
            if (x.size() > 1) {
                pls.col0(colour);
                pls.line(static_cast<PLINT>(x.size()), x.data(), y.data());
            }
            x.clear();
            y.clear();
            continue;
        }
        x.push_back(from);
        y.push_back(level);
        x.push_back(to);
        y.push_back(level);
    }
    pls.col0(colour);
    if (x.size() > 1) pls.line(static_cast<PLINT>(x.size()), x.data(), y.data());
}

// PLplot's line style of short dashes.
constexpr PLINT dashedStyle = 2;

// A theory line's colour: its own after the measured series', or that of
// the measured series it belongs to.
int TheoryColour(const Plot& plot, std::size_t i) {
    const int of = plot.theory[i].colourOf;
    return of >= 0 ? SeriesColour(static_cast<std::size_t>(of)) : SeriesColour(plot.measured.size() + i);
}

// A legend of one row above the plot box, where it never hides data.
void DrawLegend(plstream& pls, const Plot& plot, Style style) {
    std::vector<std::string> labels;
    std::vector<PLINT> options, colours, lineStyles, symbolNumbers;
    std::vector<PLFLT> lineWidths, symbolScales;
    std::vector<std::string> symbols;
    // A series without a label (the lower of two level lines) has no entry.
    std::vector<PLINT> styles;
    for (std::size_t i = 0; i < plot.measured.size(); ++i) {
        if (plot.measured[i].label.empty()) continue;
        labels.push_back(PlplotText(plot.measured[i].label));
        options.push_back(style == Style::Band ? PL_LEGEND_LINE : PL_LEGEND_SYMBOL);
        colours.push_back(SeriesColour(i));
        styles.push_back(1);
    }
    for (std::size_t i = 0; i < plot.theory.size(); ++i) {
        if (plot.theory[i].label.empty()) continue;
        labels.push_back(PlplotText(plot.theory[i].label));
        options.push_back(PL_LEGEND_LINE);
        colours.push_back(TheoryColour(plot, i));
        styles.push_back(plot.theory[i].dashed ? dashedStyle : 1);
    }
    if (labels.empty()) return;
    const std::size_t n = labels.size();
    lineStyles = styles;
    lineWidths.assign(n, 2.0);
    symbolNumbers.assign(n, 1);
    symbolScales.assign(n, 0.65);
    symbols.assign(n, pointSymbol);
    std::vector<const char*> text, symbolText;
    for (std::size_t i = 0; i < n; ++i) {
        text.push_back(labels[i].c_str());
        symbolText.push_back(symbols[i].c_str());
    }
    std::vector<PLINT> textColours(n, 1);
    PLFLT width = 0, height = 0;
    pls.width(1);
    // Inside the frame, one entry a row, in the room LegendRoom keeps free.
    pls.legend(&width, &height, PL_LEGEND_BACKGROUND | PL_LEGEND_BOUNDING_BOX,
               PL_POSITION_TOP | PL_POSITION_INSIDE | PL_POSITION_VIEWPORT |
                   (plot.legendLeft ? PL_POSITION_LEFT : PL_POSITION_RIGHT),
               0.015, 0.02, 0.06, 0, 1, 1, static_cast<PLINT>(n), 1, static_cast<PLINT>(n), options.data(), 0.8, 0.8,
               1.6,
               0.0, textColours.data(), text.data(), nullptr, nullptr, nullptr, nullptr, colours.data(),
               lineStyles.data(), lineWidths.data(), colours.data(), symbolScales.data(), symbolNumbers.data(),
               symbolText.data());
}

// The share of the frame's height, at its top, that the legend inside it
// takes: a row per entry and a margin.
double LegendRoom(const Plot& plot) {
    std::size_t entries = 0;
    for (const PlotSeries& s : plot.measured) entries += !s.label.empty();
    for (const PlotSeries& s : plot.theory) entries += !s.label.empty();
    return entries == 0 ? 0.0 : std::min(0.6, 0.06 * static_cast<double>(entries) + 0.05);
}

// The marker of a theory given at one point only, which a line cannot show:
// a white circle.
constexpr const char* theoryPointSymbol = "\u25CB";

// The axis labels, the title and the note's lines under it.
void DrawTexts(plstream& pls, const Plot& plot) {
    pls.lab(PlplotText(plot.xLabel).c_str(), PlplotText(plot.yLabel).c_str(), "");
    pls.schr(0, 1.25);
    pls.mtex("t", 6.2, 0.5, 0.5, PlplotText(plot.title).c_str());
    pls.schr(0, 0.9);
    // The note's lines, under the title.
    std::size_t from = 0;
    for (double line = 4.4; from <= plot.note.size() && line > 1.0; line -= 1.5) {
        const std::size_t end = std::min(plot.note.find('\n', from), plot.note.size());
        const std::string text = plot.note.substr(from, end - from);
        if (!text.empty()) pls.mtex("t", line, 0.5, 0.5, PlplotText(text).c_str());
        from = end + 1;
    }
    pls.schr(0, 1.0);
}

// The measured series (bands and lines, or points with their steps) and the
// theories over them.
void DrawSeries(plstream& pls, const Plot& plot, const PlotRange& box, Style style, bool logY) {
    std::vector<DrawnPoints> measured;
    for (const PlotSeries& s : plot.measured) measured.push_back(PointsOf(s, box, logY, plot.logX, true));
    if (style == Style::Band) {
        for (std::size_t i = 0; i < measured.size(); ++i)
            if (!plot.measured[i].error.empty()) DrawBand(pls, measured[i], PlotBandColour(static_cast<int>(i)));
        for (std::size_t i = 0; i < measured.size(); ++i) DrawLine(pls, measured[i], SeriesColour(i), 2.0);
    } else {
        for (std::size_t i = 0; i < measured.size(); ++i) {
            if (!plot.measured[i].xFrom.empty()) DrawSteps(pls, plot.measured[i], plot.logX, logY, SeriesColour(i));
            DrawPoints(pls, measured[i], SeriesColour(i), !plot.measured[i].error.empty());
        }
    }
    for (std::size_t i = 0; i < plot.theory.size(); ++i) {
        const DrawnPoints p = PointsOf(plot.theory[i], box, logY, plot.logX);
        const int colour = TheoryColour(plot, i);
        if (plot.theory[i].dashed) pls.lsty(dashedStyle);
        DrawLine(pls, p, colour, 2.0);
        pls.lsty(1);
        if (p.x.size() == 1) {
            pls.col0(colour);
            pls.string(1, p.x.data(), p.y.data(), theoryPointSymbol);
        }
    }
}

void Draw(plstream& pls, const Plot& plot, Style style, bool logY) {
    PlotRange box = RangeOf(plot, logY);
    // Room above the data for the legend, so that it hides none of it, up
    // to the cap: above it the legend stands over the data, in the corner
    // chosen for it.
    box.yMax = box.yMin + (box.yMax - box.yMin) / (1 - LegendRoom(plot));
    // The C library's log10 only sets an axis's end, as PLplot's own drawing
    // takes the C library's maths: it changes no number of a data file, and
    // the plot files are checked to be the same under the C library's plain
    // maths (tests/lab/program/lab_kernels.sh); so below.
    if (std::isfinite(plot.yCap) && (!logY || plot.yCap > 0))
        box.yMax = std::min(box.yMax, logY ? std::log10(plot.yCap) : plot.yCap);

    pls.adv(0);
    pls.vpor(0.10, 0.96, 0.11, 0.80);
    pls.wind(box.xMin, box.xMax, box.yMin, box.yMax);
    pls.col0(1);
    pls.width(1);
    pls.schr(0, 1.0);
    pls.box(plot.logX ? "bcnstl" : "bcnst", 0, 0, logY ? "bcnstvl" : "bcnstv", 0, 0);
    DrawTexts(pls, plot);

    DrawSeries(pls, plot, box, style, logY);

    // Redraw the frame over the fills.
    pls.col0(1);
    pls.width(1);
    pls.box("bc", 0, 0, "bc", 0, 0);
    DrawLegend(pls, plot, style);
}

void WritePlot(const Plot& plot, const std::string& path, Style style, bool logY) {
    for (const PlotSeries& s : plot.measured) CheckSeries(s);
    for (const PlotSeries& s : plot.theory) CheckSeries(s);
    DrawPlotFile(path, [&](plstream& pls) { Draw(pls, plot, style, logY); });
}

}  // namespace

void WriteBandPlot(const Plot& plot, const std::string& path) { WritePlot(plot, path, Style::Band, false); }

void WriteDistributionPlot(const Plot& plot, const std::string& path) { WritePlot(plot, path, Style::Points, true); }

void WriteSweepPlot(const Plot& plot, const std::string& path) { WritePlot(plot, path, Style::Points, false); }

PlotRange RangeOf(const Plot& plot, bool logY) {
    const double lowestShown = logY ? LowestShownDecade(plot) : -infinity;
    PlotRange box{infinity, -infinity, infinity, -infinity};
    auto take = [&](const PlotSeries& s, bool withError) {
        for (std::size_t i = 0; i < s.y.size(); ++i) {
            const double y = Drawn(s.y[i], logY);
            const double x = Drawn(s.x[i], plot.logX);
            if (!std::isfinite(x) || !std::isfinite(y) || y < lowestShown) continue;
            const double e = withError ? ErrorAt(s, i) : 0.0;
            box.xMin = std::min(box.xMin, x);
            box.xMax = std::max(box.xMax, x);
            // A histogram's bins reach past their points.
            if (i < s.xFrom.size() && std::isfinite(Drawn(s.xFrom[i], plot.logX)))
                box.xMin = std::min(box.xMin, Drawn(s.xFrom[i], plot.logX));
            if (i < s.xTo.size() && std::isfinite(Drawn(s.xTo[i], plot.logX)))
                box.xMax = std::max(box.xMax, Drawn(s.xTo[i], plot.logX));
            const double high = Drawn(s.y[i] + e, logY);
            double low = Drawn(s.y[i] - e, logY);
            // A bar cut short on the log scale ends a third under its point.
            if (logY && withError && e > 0 && !(low > y - 2)) low = y - lowCut;
            box.yMax = std::max(box.yMax, high);
            box.yMin = std::min(box.yMin, std::isfinite(low) ? low : y);
        }
    };
    for (const PlotSeries& s : plot.measured) take(s, true);
    for (const PlotSeries& s : plot.theory) take(s, false);
    if (!(box.xMin <= box.xMax)) return {0, 1, logY ? -1.0 : 0.0, logY ? 0.0 : 1.0};

    auto pad = [](double& low, double& high) {
        const double span = high - low;
        const double margin = span > 0 ? 0.05 * span : std::max(0.5, 0.1 * std::fabs(low));
        low -= margin;
        high += margin;
    };
    pad(box.xMin, box.xMax);
    if (logY) {
        // A twentieth of a decade of room, so that a point on a decade is not
        // drawn on the axis, then out to whole decades.
        box.yMin = std::max(std::floor(box.yMin - 0.05), lowestShown);
        box.yMax = std::ceil(box.yMax + 0.05);
        if (std::isfinite(plot.yCap) && plot.yCap > 0) box.yMax = std::min(box.yMax, std::log10(plot.yCap));
    } else {
        pad(box.yMin, box.yMax);
        if (std::isfinite(plot.yCap)) box.yMax = std::min(box.yMax, plot.yCap);
    }
    return box;
}
