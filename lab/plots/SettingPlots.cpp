#include "SettingPlots.hpp"

#include <cmath>
#include <filesystem>
#include <sstream>

#include "LabVersion.hpp"
#include "Plots.hpp"

namespace {

// The figure against passes, with its standard errors; empty if the model
// has no such figure.
PlotSeries SeriesOf(const Aggregate& aggregate, const std::string& figure, const std::string& label) {
    PlotSeries s;
    s.label = label;
    const int index = FigureIndex(aggregate, figure);
    if (index < 0) return s;
    for (const SeriesRow& row : aggregate.series) {
        const Estimate& e = row.figures[static_cast<size_t>(index)];
        s.x.push_back(static_cast<double>(row.pass));
        s.y.push_back(e.mean);
        s.error.push_back(e.standardError);
    }
    return s;
}

void AddIfPresent(std::vector<PlotSeries>& list, PlotSeries s) {
    if (!s.x.empty()) list.push_back(std::move(s));
}

std::string Note(const LabModel& model, const LabSettings& settings, const Aggregate& aggregate) {
    std::ostringstream note;
    note << model.programName << ", " << settings.beads << " beads, " << aggregate.replicas << " replicas, seed "
         << settings.seed << ", " << labVersion;
    if (!aggregate.complete) note << ", INCOMPLETE";
    return note.str();
}

}  // namespace

void WriteSettingPlots(const std::string& dir, const LabModel& model, const LabSettings& settings,
                       const Aggregate& aggregate, const WellMixedComparison* wellMixed) {
    if (settings.plots.empty() || aggregate.replicas == 0) return;
    const std::string note = Note(model, settings, aggregate);
    const bool chains = FigureIndex(aggregate, "started_pdi") >= 0;

    Plot conversion;
    conversion.title = "Conversion, +/- one standard error";
    conversion.xLabel = "reaction passes";
    conversion.yLabel = "conversion";
    conversion.note = note;
    AddIfPresent(conversion.measured, SeriesOf(aggregate, "conversion", chains ? "as the panel shows it" : "p"));
    AddIfPresent(conversion.measured, SeriesOf(aggregate, "monomer_conversion", "monomers"));
    if (wellMixed) {
        AddIfPresent(conversion.measured,
                     SeriesOf(wellMixed->wellMixed, "conversion", chains ? "well-mixed, as the panel" : "well-mixed p"));
        AddIfPresent(conversion.measured,
                     SeriesOf(wellMixed->wellMixed, "monomer_conversion", "well-mixed, monomers"));
    }

    Plot pdi;
    pdi.title = "Dispersity, +/- one standard error";
    pdi.xLabel = "reaction passes";
    pdi.yLabel = "PDI = X_w / X_n";
    pdi.note = conversion.note;
    AddIfPresent(pdi.measured,
                 SeriesOf(aggregate, "pdi", chains ? "all chains, as the panel counts them" : "molecules"));
    AddIfPresent(pdi.measured, SeriesOf(aggregate, "started_pdi", "started chains"));
    if (wellMixed) {
        AddIfPresent(pdi.measured, SeriesOf(wellMixed->wellMixed, "pdi", chains ? "well-mixed, all chains" : "well-mixed"));
        AddIfPresent(pdi.measured, SeriesOf(wellMixed->wellMixed, "started_pdi", "well-mixed, started chains"));
    }

    // The chains the theory describes, against the theory.
    const int minLength = model.TheoryMinLength(settings);
    const DistributionEstimate& measured = minLength > 1 ? aggregate.finalTheoryChains : aggregate.finalDistribution;
    Plot distribution;
    distribution.title = "Chain-length distribution at the end";
    distribution.xLabel = "length (beads)";
    distribution.yLabel = "number fraction";
    distribution.note = note;
    PlotSeries points;
    points.label = minLength > 1 ? "measured, started chains" : "measured";
    for (const DistributionRow& row : measured.rows) {
        if (row.length < minLength) continue;
        points.x.push_back(row.length);
        points.y.push_back(row.numberFraction.mean);
        // A length seen in one replica only has a standard error equal to its
        // mean; rounding can leave the lower end of its bar just above 0,
        // which a log scale would stretch its axis down to. It is 0.
        double error = row.numberFraction.standardError;
        if (row.numberFraction.mean - error <= 1e-9 * row.numberFraction.mean) error = row.numberFraction.mean;
        points.error.push_back(error);
    }
    distribution.measured.push_back(points);
    const int maxLength = measured.rows.empty() ? 0 : measured.rows.back().length;
    const std::vector<double> theory = model.TheoryNumberFractions(settings, aggregate, maxLength);
    if (!theory.empty()) {
        PlotSeries line;
        line.label = "theory";
        for (int x = minLength; x <= maxLength && static_cast<size_t>(x) < theory.size(); ++x) {
            line.x.push_back(x);
            line.y.push_back(theory[static_cast<size_t>(x)]);
        }
        distribution.theory.push_back(line);
    }
    if (wellMixed) {
        const DistributionEstimate& mixed =
            minLength > 1 ? wellMixed->wellMixed.finalTheoryChains : wellMixed->wellMixed.finalDistribution;
        PlotSeries line;
        line.label = "well-mixed model";
        for (const DistributionRow& row : mixed.rows) {
            if (row.length < minLength) continue;
            line.x.push_back(row.length);
            line.y.push_back(row.numberFraction.mean);
        }
        distribution.theory.push_back(line);
    }
    // k_eff by conversion, against the k it is measured with.
    Plot keff;
    keff.title = "Effective k: k x box rate / well-mixed rate";
    keff.xLabel = "conversion at the pass's start (bin middle)";
    keff.yLabel = "k_eff (box units^2)";
    keff.note = note;
    if (wellMixed) {
        PlotSeries box;
        box.label = "box";
        for (const RateBin& bin : wellMixed->rates) {
            if (!std::isfinite(bin.kEff)) continue;
            box.x.push_back((bin.conversionLow + bin.conversionHigh) / 2);
            box.y.push_back(bin.kEff);
        }
        keff.measured.push_back(box);
        if (!box.x.empty()) {
            PlotSeries k;
            k.label = "k, the contact ring's area";
            k.x = {box.x.front(), box.x.back()};
            k.y = {wellMixed->k, wellMixed->k};
            keff.theory.push_back(k);
        }
    }

    const std::filesystem::path folder(dir);
    for (const std::string& format : settings.plots) {
        WriteBandPlot(conversion, (folder / ("conversion." + format)).string());
        WriteBandPlot(pdi, (folder / ("pdi." + format)).string());
        WriteDistributionPlot(distribution, (folder / ("distribution." + format)).string());
        if (wellMixed) WriteSweepPlot(keff, (folder / ("k_eff." + format)).string());
    }
}
