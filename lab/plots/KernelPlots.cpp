/*
 * Draws a measured kernel, divided by the well-mixed constant k, in each plot format the settings
 * ask for. Chain growth becomes a curve of capture against chain length, assembled as a Plot and
 * handed to the shared band-plot writer. Step growth becomes a coloured map over the two
 * molecules' sizes, drawn directly on a PLplot stream. On both, a value of 1 means the kernel
 * equals k.
 */
#include "lab/plots/KernelPlots.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include <plplot/plstream.h>

#include "lab/plots/PlotDrawing.hpp"
#include "lab/plots/PlotStream.hpp"
#include "lab/plots/Plots.hpp"
#include "lab/plots/SettingPlots.hpp"
#include "lab/well_mixed/SizeBins.hpp"

namespace {

std::string Text(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The C library's log10 here only places points on a plot's axis, as
// PLplot's own drawing does with the C library's maths: it changes no
// number of a data file, and the plot files are checked to be the same
// under the C library's plain maths (tests/lab/program/lab_kernels.sh).
// Bin b spans sizes first - 1/2 to last + 1/2, on a log10 axis.
double Low(int bin) { return std::log10(static_cast<double>(SizeBinFirst(bin)) - 0.5); }
// The half steps make neighbouring bins meet without a gap: a bin ending at size 3 stops at
// log10(3.5), just where one starting at 4 begins.
double High(int bin) { return std::log10(static_cast<double>(SizeBinLast(bin)) + 0.5); }

void DrawTitle(plstream& pls, const std::string& title, const std::string& note) {
    pls.schr(0, 1.25);
    pls.mtex("t", 6.2, 0.5, 0.5, PlplotText(title).c_str());
    pls.schr(0, 0.9);
    // Splits the note at its first newline into two lines under the title. With no newline the cut
    // falls at the note's end, and the second line is not drawn.
    const std::size_t cut = std::min(note.find('\n'), note.size());
    pls.mtex("t", 4.4, 0.5, 0.5, PlplotText(note.substr(0, cut)).c_str());
    if (cut < note.size()) pls.mtex("t", 2.9, 0.5, 0.5, PlplotText(note.substr(cut + 1)).c_str());
    pls.schr(0, 1.0);
}

// One bin of the map: white to blue by value / largest, its value written on
// it, thin bins (fewer contacts than the kernel model takes) in grey text.
void DrawCell(plstream& pls, const PairBin& p, double k, double largest) {
    // The clamp is needed because thin bins have no part in setting `largest` and can exceed it;
    // they then get the full blue.
    const double fraction = std::clamp(p.k.value / k / largest, 0.0, 1.0);
    // Colour slot 15 is redefined for each cell, first for its fill and then for its text. A
    // fraction of 0.5 gives (127, 184, 216), and 1 gives (0, 114, 178).
    pls.scol0(15, static_cast<int>(255 - 255 * fraction), static_cast<int>(255 - 141 * fraction),
              static_cast<int>(255 - 77 * fraction));
    pls.col0(15);
    PLFLT x[] = {Low(p.end), High(p.end), High(p.end), Low(p.end)};
    PLFLT y[] = {Low(p.start), Low(p.start), High(p.start), High(p.start)};
    pls.fill(4, x, y);
    // Text turns from black to white once the fill is dark enough to hide black. The grey of a
    // thin bin comes after and overrides either.
    pls.scol0(15, fraction > 0.6 ? 255 : 0, fraction > 0.6 ? 255 : 0, fraction > 0.6 ? 255 : 0);
    if (p.contacts < modelBinMinimumEvents) pls.scol0(15, 128, 128, 128);
    pls.col0(15);
    pls.schr(0, 0.55);
    pls.ptex((x[0] + x[1]) / 2, (y[0] + y[2]) / 2, 1, 0, 0.5, Text("%.2f", p.k.value / k).c_str());
    pls.schr(0, 1.0);
}

void DrawMap(plstream& pls, const KernelEstimate& e, double k, const std::string& note) {
    pls.adv(0);
    pls.vpor(0.12, 0.92, 0.15, 0.80);
    // The window is in log10 units, as the "l" options of the axis box below require, and runs
    // from the first bin's lower edge to the last bin's upper edge.
    pls.wind(Low(0), High(e.bins - 1), Low(0), High(e.bins - 1));
    // The colours span the bins the kernel model takes as measured; a thin
    // bin's noise may lie beyond them.
    double largest = 0;
    for (const PairBin& p : e.pairs)
        if (std::isfinite(p.k.value) && p.contacts >= modelBinMinimumEvents) largest = std::max(largest, p.k.value / k);
    // If no bin has enough contacts, `largest` stays 0 and no cell is drawn, which also keeps
    // DrawCell from dividing by zero.
    for (const PairBin& p : e.pairs)
        if (std::isfinite(p.k.value) && largest > 0) DrawCell(pls, p, k, largest);
    pls.col0(plotInk);
    pls.box("bcnstl", 0, 0, "bcnstvl", 0, 0);
    pls.lab("size of the molecule whose end meets (beads)", "size of the molecule whose start is met (beads)", "");
    DrawTitle(pls, "Measured kernel K(i, j) / k, white 0 to blue " + Text("%.2f", largest), note);
    pls.schr(0, 0.8);
    pls.mtex("b", 5.6, 0.5, 0.5,
             PlplotText("each bin's K / k; grey: under 30 contacts, where the kernel model takes the fitted law").c_str());
    pls.schr(0, 1.0);
}

// Gathers up to four series: the growing ends and the initiators as measured points, the constant
// k and the fitted law as theory. The initiators and the law are left out when the estimate has no
// finite value or no chosen fit for them.
Plot CapturePlot(const KernelEstimate& e, double k, const std::string& note) {
    Plot plot;
    plot.title = "Measured capture kernel K / k against chain length";
    plot.xLabel = "length of the growing end's chain (beads), bin mean";
    plot.yLabel = "K / k, +/- one standard error";
    plot.note = note;
    PlotSeries ends;
    ends.label = "growing ends, mean of " + std::to_string(e.replicas) + " replicas' counts";
    for (const CaptureBin& c : e.captures) {
        // A bin without captures has no usable estimate, so it is left out rather than drawn at
        // zero.
        if (!std::isfinite(c.k.value) || c.captures <= 0) continue;
        ends.x.push_back(c.meanLength);
        ends.y.push_back(c.k.value / k);
        // An error that is not finite is drawn as zero length, so the point itself is still shown.
        ends.error.push_back(std::isfinite(c.k.standardError) ? c.k.standardError / k : 0.0);
    }
    plot.measured.push_back(ends);
    // The theory lines run to the mean length of the last bin kept, or to 2 when no bin was.
    const double top = ends.x.empty() ? 2.0 : ends.x.back();
    if (std::isfinite(e.initiation.k.value)) {
        PlotSeries start;
        start.label = "waiting initiators' first capture: " + Text("%.3g", e.initiation.k.value / k);
        const double se = std::isfinite(e.initiation.k.standardError) ? e.initiation.k.standardError / k : 0.0;
        // One number without a chain length of its own, drawn as a short level line from 1 to 2.
        start.x = {1, 2};
        start.y = {e.initiation.k.value / k, e.initiation.k.value / k};
        start.error = {se, se};
        plot.measured.push_back(start);
    }
    plot.theory.push_back(PlotSeries{"k, the well-mixed model's", {1, top}, {1, 1}, {}});
    // A negative modelFit means that no fit was chosen; otherwise it is an index into `fits`.
    if (e.modelFit >= 0) {
        const KernelFit& fit = e.fits[static_cast<std::size_t>(e.modelFit)];
        PlotSeries law;
        law.label = std::string("fitted to this run: ") + FormFormula(fit.form) + ", a = " + Text("%.3f", fit.values[1]);
        // Steps by a constant factor, 2, 2.5, 3.125 and so on, are evenly spaced on a log axis.
        // The last point can fall short of `top`.
        for (double x = 2; x <= top; x *= 1.25) {
            law.x.push_back(x);
            law.y.push_back(FormValue(fit.form, fit.values, x, 1) / k);
        }
        plot.theory.push_back(law);
    }
    return plot;
}

}  // namespace

void WriteKernelPlot(const std::string& dir, const LabModel& model, const LabSettings& settings,
                     const KernelEstimate& estimate) {
    // An estimate without bins has nothing to draw, and no file is written.
    if (estimate.bins == 0) return;
    const std::string note = SettingsNote(model, settings, estimate.replicas, true);
    const double k = settings.WellMixedK();
    for (const std::string& format : settings.plots) {
        const std::string path = (std::filesystem::path(dir) / ("kernel." + format)).string();
        if (estimate.chainGrowth) {
            WriteBandPlot(CapturePlot(estimate, k, note), path);
        } else {
            DrawPlotFile(path, [&](plstream& pls) { DrawMap(pls, estimate, k, note); });
        }
    }
}
