#include "lab/plots/SettingPlots.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "lab/core/LabVersion.hpp"
#include "lab/files/CsvFormat.hpp"
#include "lab/files/SettingFiles.hpp"
#include "lab/plots/Plots.hpp"
#include "lab/statistics/Estimate.hpp"
#include "lab/statistics/Theory.hpp"

namespace {

// A sparse distribution has fewer chains than this per length on average.
constexpr double sparseChainsPerLength = 5;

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

std::string Replicas(long n) { return std::to_string(n) + (n == 1 ? " replica" : " replicas"); }

// The law's PDI at a measured X_n, by the law's family; NaN where the law
// is undefined there. The multinomial law holds only at full conversion; on
// the way there the same mechanism gives Poisson.
double LawPdiAt(TheoryLaw law, double xn) {
    try {
        switch (law) {
            case TheoryLaw::Flory: return Dispersity(FloryFromMeanLength(xn, ""));
            case TheoryLaw::GeometricFromTwo: return Dispersity(GeometricFromTwoFromMeanLength(xn, ""));
            default: return Dispersity(PoissonFromMeanLength(xn, ""));
        }
    } catch (const std::exception&) {
        return std::nan("");
    }
}

bool LawNamed(const nlohmann::json& theory, TheoryLaw& law, std::string& name) {
    if (!theory.is_object() || !theory.contains("law") || !theory.at("law").is_object()) return false;
    name = theory.at("law").value("law", std::string());
    if (name == "Flory most-probable") {
        law = TheoryLaw::Flory;
    } else if (name == "geometric from 2") {
        law = TheoryLaw::GeometricFromTwo;
    } else if (name == "Poisson" || name == "multinomial") {
        law = TheoryLaw::Poisson;
        name = "Poisson";
    } else {
        return false;
    }
    return true;
}

// The distribution plot of the theory's chains in `histograms` (one per
// replica), against the law's number fractions `law` (index = length).
Plot DistributionPlot(const LabModel& model, const LabSettings& settings, const std::vector<std::vector<long>>& histograms,
                      const std::vector<double>& law, const std::string& lawName, const std::string& when,
                      bool complete) {
    const int minLength = model.TheoryMinLength(settings);
    const std::string population = minLength > 1 ? std::string(model.theoryPopulation) + " chains" : "all chains";
    std::vector<std::vector<long>> chosen;
    for (const auto& h : histograms) chosen.push_back(ChainsFrom(h, minLength));
    const DistributionEstimate measured = DistributionOf(chosen);
    double chains = 0;
    for (const auto& h : chosen)
        for (long c : h) chains += static_cast<double>(c);
    const int maxLength = measured.rows.empty() ? minLength : measured.rows.back().length;
    const bool sparse = SparseDistribution(chains, minLength, maxLength);

    Plot plot;
    plot.title = "Chain-length distribution " + when;
    plot.xLabel = "length (beads)";
    plot.yLabel = sparse ? "number fraction per length" : "number fraction";
    plot.note = SettingsNote(model, settings, static_cast<long>(histograms.size()), complete);
    PlotSeries points;
    points.label = "measured, " + population + ", mean of " + Replicas(static_cast<long>(histograms.size()));
    if (sparse) {
        // Each replica's mean fraction per length over the bin, then their
        // mean and standard error.
        points.label += ", in logarithmic bins (1, 2, 3-4, 5-8, ...)";
        for (const LengthBin& bin : LogarithmicBins(minLength, maxLength)) {
            std::vector<double> perReplica;
            for (const auto& h : chosen) {
                double total = 0, inBin = 0;
                for (std::size_t x = 0; x < h.size(); ++x) {
                    total += static_cast<double>(h[x]);
                    if (static_cast<int>(x) >= bin.from && static_cast<int>(x) <= bin.to) inBin += static_cast<double>(h[x]);
                }
                if (total > 0) perReplica.push_back(inBin / total / (bin.to - bin.from + 1));
            }
            const Estimate e = EstimateOf(perReplica);
            // The bin's middle on the length axis.
            points.x.push_back(0.5 * (bin.from + bin.to));
            points.y.push_back(e.mean);
            points.error.push_back(std::isfinite(e.standardError) ? e.standardError : 0.0);
        }
    } else {
        for (const DistributionRow& row : measured.rows) {
            if (row.length < minLength) continue;
            points.x.push_back(row.length);
            points.y.push_back(row.numberFraction.mean);
            // A length seen in one replica only has a standard error equal to
            // its mean; rounding can leave the lower end of its bar just above
            // 0, which a log scale would stretch its axis down to. It is 0.
            double error = row.numberFraction.standardError;
            if (row.numberFraction.mean - error <= 1e-9 * row.numberFraction.mean) error = row.numberFraction.mean;
            points.error.push_back(error);
        }
    }
    plot.measured.push_back(points);
    if (!law.empty()) {
        PlotSeries line;
        line.label = "theory: " + lawName;
        for (int x = minLength; x <= maxLength && static_cast<size_t>(x) < law.size(); ++x) {
            line.x.push_back(x);
            line.y.push_back(law[static_cast<size_t>(x)]);
        }
        plot.theory.push_back(line);
    }
    return plot;
}

std::string LawName(const nlohmann::json& theory) {
    if (!theory.is_object() || !theory.contains("law") || !theory.at("law").is_object()) return "none";
    return theory.at("law").value("law", std::string("law"));
}

}  // namespace

std::string SettingsNote(const LabModel& model, const LabSettings& settings, long replicas, bool complete,
                         const std::vector<std::string>& swept) {
    auto isSwept = [&swept](std::string key) {
        for (char& c : key)
            if (c == '_') c = '-';
        return std::find(swept.begin(), swept.end(), key) != swept.end();
    };
    // Settings to 4 significant digits: the subtitle names them, the files
    // hold them in full.
    auto shown = [](double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.4g", value);
        return std::string(text);
    };
    std::vector<std::string> parts;
    if (!isSwept("beads")) parts.push_back(std::to_string(settings.beads) + " beads");
    if (!isSwept("box") && !isSwept("beads")) parts.push_back("box " + shown(settings.BoxSide()));
    if (!isSwept("energy")) parts.push_back("energy " + shown(settings.energy));
    const nlohmann::json own = model.SettingsJson(settings);
    for (const auto& item : own.items()) {
        if (isSwept(item.key())) continue;
        std::string value = item.value().dump();
        if (item.value().is_boolean()) value = item.value().get<bool>() ? "on" : "off";
        if (item.value().is_number()) value = shown(item.value().get<double>());
        parts.push_back(item.key() + " " + value);
    }
    if (settings.untilConversion >= 0 && !isSwept("until-conversion"))
        parts.push_back("until conversion " + shown(settings.untilConversion));
    for (const std::string& name : swept) parts.push_back(name + " swept");
    std::ostringstream note;
    note << model.programName << " " << labVersion << ", " << Replicas(replicas)
         << (swept.empty() ? "" : " per setting") << ", seed " << settings.seed;
    if (!complete) note << ", INCOMPLETE";
    note << "\n";
    for (std::size_t i = 0; i < parts.size(); ++i) note << (i ? ", " : "") << parts[i];
    return note.str();
}

std::vector<LengthBin> LogarithmicBins(int first, int last) {
    std::vector<LengthBin> bins;
    int width = 1;
    for (int from = first; from <= last;) {
        const int to = std::min(last, from + width - 1);
        bins.push_back(LengthBin{from, to});
        if (from > first) width *= 2;
        from = to + 1;
    }
    return bins;
}

bool SparseDistribution(double chains, int first, int last) {
    const int lengths = last - first + 1;
    return lengths > 4 && chains < sparseChainsPerLength * lengths;
}

void WriteSettingPlots(const std::string& dir, const LabModel& model, const LabSettings& settings,
                       const std::vector<ReplicaResult>& results, const Aggregate& aggregate,
                       const nlohmann::json& theory, const WellMixedComparison* wellMixed) {
    if (settings.plots.empty() || aggregate.replicas == 0) return;
    const std::string note = SettingsNote(model, settings, aggregate.replicas, aggregate.complete);
    const bool chains = FigureIndex(aggregate, "started_pdi") >= 0;
    const std::string mean = "mean of " + Replicas(aggregate.replicas);
    const bool carried = settings.untilConversion >= 0;
    const std::string held = carried ? ", a replica that stopped at the target held at its last value" : "";

    Plot conversion;
    conversion.title = "Conversion, mean +/- one standard error";
    conversion.xLabel = "reaction passes";
    conversion.yLabel = chains ? "conversion (fraction of beads in chains)" : "extent of reaction p (ends bonded)";
    conversion.note = note;
    AddIfPresent(conversion.measured,
                 SeriesOf(aggregate, "conversion",
                          (chains ? "beads in chains, " : "extent of reaction p, ") + mean + held));
    AddIfPresent(conversion.measured, SeriesOf(aggregate, "monomer_conversion", "monomers in chains, " + mean));
    const std::string mixedMean =
        wellMixed ? "well-mixed model, mean of " + Replicas(wellMixed->wellMixed.replicas) : std::string();
    if (wellMixed) {
        AddIfPresent(conversion.measured, SeriesOf(wellMixed->wellMixed, "conversion",
                                                   (chains ? "beads in chains, " : "p, ") + mixedMean));
        AddIfPresent(conversion.measured,
                     SeriesOf(wellMixed->wellMixed, "monomer_conversion", "monomers in chains, " + mixedMean));
    }

    Plot pdi;
    pdi.title = "Dispersity, mean +/- one standard error";
    pdi.xLabel = "reaction passes";
    pdi.yLabel = "PDI = X_w / X_n";
    pdi.note = note;
    pdi.legendLeft = true;
    const int minLength = model.TheoryMinLength(settings);
    const std::string prefix = minLength > 1 ? std::string(model.theoryPopulation) + "_" : "";
    AddIfPresent(pdi.measured, SeriesOf(aggregate, "pdi",
                                        (chains ? "all chains (waiting initiators too), " : "molecules, ") + mean + held));
    AddIfPresent(pdi.measured, SeriesOf(aggregate, "started_pdi", "started chains, " + mean + held));
    if (wellMixed) {
        AddIfPresent(pdi.measured,
                     SeriesOf(wellMixed->wellMixed, "pdi", (chains ? "all chains, " : "molecules, ") + mixedMean));
        AddIfPresent(pdi.measured, SeriesOf(wellMixed->wellMixed, "started_pdi", "started chains, " + mixedMean));
    }
    // The law's PDI at the X_n measured at each pass, for the chains it describes.
    TheoryLaw law;
    std::string lawName;
    const int xnIndex = FigureIndex(aggregate, prefix + "xn");
    if (LawNamed(theory, law, lawName) && xnIndex >= 0) {
        PlotSeries line;
        line.label = "theory: " + lawName + " at the measured X_n";
        for (const SeriesRow& row : aggregate.series) {
            const double value = LawPdiAt(law, row.figures[static_cast<size_t>(xnIndex)].mean);
            if (!std::isfinite(value)) continue;
            line.x.push_back(static_cast<double>(row.pass));
            line.y.push_back(value);
        }
        if (!line.x.empty()) pdi.theory.push_back(line);
    }

    std::vector<std::vector<long>> finals;
    for (const ReplicaResult& r : results) finals.push_back(r.finalCounts);
    const int maxLength = aggregate.finalTheoryChains.rows.empty() ? 0 : aggregate.finalTheoryChains.rows.back().length;
    Plot distribution =
        DistributionPlot(model, settings, finals, model.TheoryNumberFractions(settings, aggregate, maxLength),
                         LawName(theory), "at the end", aggregate.complete);
    if (wellMixed) {
        const DistributionEstimate& mixed =
            minLength > 1 ? wellMixed->wellMixed.finalTheoryChains : wellMixed->wellMixed.finalDistribution;
        PlotSeries line;
        line.label = mixedMean;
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
        long leftOut = 0;
        for (const RateBin& bin : wellMixed->rates) {
            if (!bin.estimated || !std::isfinite(bin.kEff)) {
                ++leftOut;
                continue;
            }
            box.x.push_back((bin.conversionLow + bin.conversionHigh) / 2);
            box.y.push_back(bin.kEff);
            box.error.push_back(bin.kEffStandardError);
        }
        box.label = "box, k_eff by conversion +/- one standard error over the replicas";
        if (leftOut > 0)
            box.label += "; " + std::to_string(leftOut) + (leftOut == 1 ? " bin" : " bins") +
                         " with too few events to estimate left out";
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

    // Each snapshot some replica reached, from the replicas that reached it.
    for (const SnapshotEstimate& snapshot : aggregate.snapshots) {
        if (snapshot.pass.count == 0) continue;
        std::vector<std::vector<long>> reached;
        for (const ReplicaResult& r : results)
            for (const Snapshot& s : r.snapshots)
                if (s.target == snapshot.target) reached.push_back(s.lengthCounts);
        const Aggregate then = AggregateAtSnapshot(model, settings, aggregate, snapshot);
        const int end = then.finalTheoryChains.rows.empty() ? 0 : then.finalTheoryChains.rows.back().length;
        const nlohmann::json thenTheory = model.CompareWithTheory(settings, then);
        const Plot plot = DistributionPlot(model, settings, reached, model.TheoryNumberFractions(settings, then, end),
                                           LawName(thenTheory),
                                           "at conversion " + CsvNumber(snapshot.target) + " (" +
                                               Replicas(snapshot.pass.count) + " reached it)",
                                           aggregate.complete);
        std::string stem = SnapshotFileName(snapshot.target);
        stem = stem.substr(0, stem.size() - 4);  // without ".csv"
        for (const std::string& format : settings.plots)
            WriteDistributionPlot(plot, (folder / (stem + "." + format)).string());
    }
}
