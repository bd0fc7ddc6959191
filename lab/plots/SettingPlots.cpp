/*
 * Turns one setting's results into plots and writes them in each requested format. Small helpers
 * first reduce aggregates, histograms and law tables to PlotSeries. Builder functions then collect
 * these into a Plot, and WriteSettingPlots hands the finished plots to the writers of Plots.hpp.
 * The models without space come in as pointers that may be null, and a null one leaves out its
 * curves or, for the well-mixed model, whole plots. The box's chains, the references and the law
 * share one minimum length, so that curves on one plot describe the same population.
 */
#include "lab/plots/SettingPlots.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "lab/core/LabVersion.hpp"
#include "lab/disk/CsvFormat.hpp"
#include "lab/plots/Plots.hpp"
#include "lab/results/SettingFiles.hpp"
#include "lab/run_folder/RunFolderNames.hpp"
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
    // The index counts positions in each row's figures, so one lookup serves every row. A negative
    // index returns the series with its label but no points, which AddIfPresent then drops.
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

// Lets the plot builders ask for figures a model may not have, such as monomer_conversion or
// started_pdi, without testing for them first: a series without points goes no further.
void AddIfPresent(std::vector<PlotSeries>& list, PlotSeries s) {
    if (!s.x.empty()) list.push_back(std::move(s));
}

// Only exactly one is singular: 1 gives "1 replica", 0 gives "0 replicas".
std::string Replicas(long n) { return std::to_string(n) + (n == 1 ? " replica" : " replicas"); }

// The law's PDI at the end, as the theory comparison gives it, with where
// its parameters came from; none without a law.
bool LawPdi(const nlohmann::json& theory, double& pdi, std::string& label) {
    // Each level is tested before it is read, because at() throws on a missing key. On a false
    // return pdi and label are left as the caller set them.
    if (!theory.is_object() || !theory.contains("law") || !theory.at("law").is_object()) return false;
    const nlohmann::json& law = theory.at("law");
    if (!law.contains("pdi") || !law.at("pdi").is_number()) return false;
    pdi = law.at("pdi").get<double>();
    // A theory without this key counts as not fitted, and the label then says so.
    const bool fitted = theory.value("parameters_fitted_from_box", false);
    // Rounded to three decimals for the label alone: 2.00349 becomes 2003 / 1000 and is shown as
    // 2.003, while pdi keeps the full value for the plotted point.
    label = "theory at the end: " + law.value("law", std::string("law")) + ", PDI " + CsvNumber(std::round(pdi * 1000) / 1000) +
            (fitted ? " (fitted to the box's X_n)" : " (not fitted to the box)");
    return true;
}

// The histograms' chains in each bin, as each replica's mean fraction per
// length over the bin, then their mean and standard error: one point per
// bin, at its middle on the log axis, with the bin's extent.
PlotSeries BinnedSeries(const std::vector<std::vector<long>>& histograms, const std::vector<LengthBin>& bins,
                        const std::string& label) {
    PlotSeries s;
    s.label = label;
    // Each replica is normalised by itself before averaging, so a replica with many chains weighs
    // no more than one with few, and the scatter between replicas gives the error.
    for (const LengthBin& bin : bins) {
        std::vector<double> perReplica;
        for (const auto& h : histograms) {
            // The total runs over the whole histogram, not just the bin, so all bins of a replica
            // share one denominator. With 10 chains, 4 of them in bin 3-4, the bin's value is 4 /
            // 10 / 2 = 0.2 per length.
            double total = 0, inBin = 0;
            for (std::size_t x = 0; x < h.size(); ++x) {
                total += static_cast<double>(h[x]);
                if (static_cast<int>(x) >= bin.from && static_cast<int>(x) <= bin.to) inBin += static_cast<double>(h[x]);
            }
            // A replica without chains is left out of the mean; counting it would divide by zero.
            if (total > 0) perReplica.push_back(inBin / total / (bin.to - bin.from + 1));
        }
        const Estimate e = EstimateOf(perReplica);
        // Edges at half lengths make neighbouring bins touch: bin 2 ends at 2.5, where bin 3-4
        // starts. The middle of 3-4 on a log axis is sqrt(2.5 * 4.5), about 3.35. Bins have to
        // start at length 1 or above, since a bin from 0 would have a negative edge, which has no
        // place on a log axis.
        const double from = bin.from - 0.5, to = bin.to + 0.5;
        s.x.push_back(std::sqrt(from * to));
        s.xFrom.push_back(from);
        s.xTo.push_back(to);
        s.y.push_back(e.mean);
        // An error that is not finite becomes a bar of zero length, so the series keeps one finite
        // error for each bin.
        s.error.push_back(std::isfinite(e.standardError) ? e.standardError : 0.0);
    }
    return s;
}

// The largest length with a chain in it over all histograms, found by scanning each from its end,
// so trailing zeros do not count. Without chains the result is 0.
int LongestOf(const std::vector<std::vector<long>>& histograms) {
    int longest = 0;
    // The index is unsigned, so the inner loop tests it before decrementing: it still visits 0 and
    // stops there instead of wrapping round.
    for (const auto& h : histograms)
        for (std::size_t x = h.size(); x-- > 0;)
            if (h[x] > 0) {
                longest = std::max(longest, static_cast<int>(x));
                break;
            }
    return longest;
}

// The number fractions of single lengths from minLength on, as points with
// their standard errors (`errors`), or as a line up to maxLength.
PlotSeries SingleLengths(const DistributionEstimate& distribution, const std::string& label, int minLength,
                         int maxLength, bool errors) {
    PlotSeries s;
    s.label = label;
    for (const DistributionRow& row : distribution.rows) {
        // maxLength limits the line form only. With errors every row from minLength on is kept,
        // whatever maxLength says.
        if (row.length < minLength || (!errors && row.length > maxLength)) continue;
        s.x.push_back(row.length);
        s.y.push_back(row.numberFraction.mean);
        if (errors) s.error.push_back(row.numberFraction.standardError);
    }
    return s;
}

// Replicas of a model without space drawn beside the box's distribution:
// their histograms (one per replica) and the series' label.
struct DistributionReference {
    // Not owned: it points at histograms held by the caller's comparison, which must outlive the
    // building of the plot. The finished Plot holds computed points and no longer needs them.
    const std::vector<std::vector<long>>* histograms;
    std::string label;
};

// The law's number fractions `law` (index = length) as a line.
PlotSeries LawLine(const std::vector<double>& law, const std::string& lawName, int minLength, int maxLength) {
    PlotSeries line;
    line.label = "theory: " + lawName;
    // The line ends at maxLength or at the last tabulated length, whichever comes first, so a
    // short law table is not read past its end.
    for (int x = minLength; x <= maxLength && static_cast<size_t>(x) < law.size(); ++x) {
        line.x.push_back(x);
        line.y.push_back(law[static_cast<size_t>(x)]);
    }
    return line;
}

// The distribution plot of the theory's chains in `histograms` (one per
// replica), against the law's number fractions `law` (index = length), and
// the chains of each of `references` (the well-mixed model's replicas, the
// kernel model's), drawn alike.
Plot DistributionPlot(const LabModel& model, const LabSettings& settings, const std::vector<std::vector<long>>& histograms,
                      const std::vector<double>& law, const std::string& lawName, const std::string& when,
                      bool complete, const std::vector<DistributionReference>& references = {}) {
    // Above 1, this leaves out the shorter chains, and the label names the model's population
    // instead of "all chains". The same cut is applied to the references below, or the fractions
    // would be taken of different totals.
    const int minLength = model.TheoryMinLength(settings);
    const std::string population = minLength > 1 ? std::string(model.theoryPopulation) + " chains" : "all chains";
    std::vector<std::vector<long>> chosen;
    for (const auto& h : histograms) chosen.push_back(ChainsFrom(h, minLength));
    // others[r] belongs to references[r]; both loops over the references further down rely on this
    // shared index.
    std::vector<std::vector<std::vector<long>>> others(references.size());
    int longestOther = 0;
    for (std::size_t r = 0; r < references.size(); ++r) {
        for (const auto& h : *references[r].histograms) others[r].push_back(ChainsFrom(h, minLength));
        longestOther = std::max(longestOther, LongestOf(others[r]));
    }
    // Counted over all replicas together, since the sparse test asks how many chains the whole
    // sample has for each length.
    double chains = 0;
    for (const auto& h : chosen)
        for (long c : h) chains += static_cast<double>(c);
    // Never below minLength, so a box without chains still gives a range of one length rather than
    // an empty or negative one.
    const int maxLength = std::max(minLength, LongestOf(chosen));
    // The box alone decides between bins and single lengths; the references then follow its
    // choice, so that they can be compared with it by eye.
    const bool sparse = SparseDistribution(chains, minLength, maxLength);

    Plot plot;
    plot.title = "Chain-length distribution " + when;
    plot.xLabel = "length (beads)";
    // A bin's height is divided by its width, so it stays on the scale of a single length's
    // fraction, and the law's line can be drawn over the bins unchanged.
    plot.yLabel = sparse ? "number fraction per length" : "number fraction";
    plot.note = SettingsNote(model, settings, static_cast<long>(histograms.size()), complete);
    // Fractions are at most 1; the legend sits top right, where a
    // distribution's long chains leave room.
    plot.yCap = 1;
    const std::string label = "box, " + population + ", mean of " + Replicas(static_cast<long>(histograms.size()));
    if (sparse) {
        // Every side in the same logarithmic bins, on a log length axis.
        plot.logX = true;
        // The bins run to the longest chain of either side. Ending them at the box's longest would
        // lose the references' longer chains from their histograms, although those chains still
        // count in the totals.
        const std::vector<LengthBin> bins = LogarithmicBins(minLength, std::max(maxLength, longestOther));
        plot.measured.push_back(
            BinnedSeries(chosen, bins, label + " in bins 1, 2, 3-4, 5-8, ... (\u25BC: a bar cut that reaches 0)"));
        // In the sparse case the references are histograms like the box's and go to the measured
        // series. In the other branch they become lines without errors among the theory curves,
        // cut at the box's longest chain.
        for (std::size_t r = 0; r < references.size(); ++r)
            plot.measured.push_back(BinnedSeries(others[r], bins, references[r].label + ", the same bins"));
    } else {
        plot.measured.push_back(SingleLengths(DistributionOf(chosen), label, minLength, maxLength, true));
        for (std::size_t r = 0; r < references.size(); ++r)
            plot.theory.push_back(SingleLengths(DistributionOf(others[r]), references[r].label, minLength, maxLength, false));
    }
    // An empty law adds no curve and no legend entry.
    if (!law.empty()) plot.theory.push_back(LawLine(law, lawName, minLength, maxLength));
    return plot;
}

// The weight-fraction CDF of pooled histograms, x = 1..the longest, as a
// series, shifted by `shift` and held in [0, 1].
PlotSeries WeightCdfSeries(const std::vector<std::vector<long>>& histograms, const std::string& label,
                           double shift = 0) {
    // Counts are added before normalising, so here, unlike in BinnedSeries, a replica with more
    // chains has more weight. The pool grows to the longest histogram, as replicas may differ in
    // length.
    std::vector<long> pooled;
    for (const auto& h : histograms)
        for (std::size_t x = 0; x < h.size(); ++x) {
            if (pooled.size() <= x) pooled.resize(x + 1, 0);
            pooled[x] += h[x];
        }
    double total = 0;
    // Each chain counts with its length, which gives fractions of beads rather than of chains.
    // Index 0 would add nothing and has no place on a log axis.
    for (std::size_t x = 1; x < pooled.size(); ++x) total += static_cast<double>(x) * static_cast<double>(pooled[x]);
    PlotSeries s;
    s.label = label;
    // Also stops a total of 0 from reaching the division below; the caller gets a labelled series
    // without points.
    if (!(total > 0)) return s;
    double sum = 0;
    for (std::size_t x = 1; x < pooled.size(); ++x) {
        sum += static_cast<double>(x) * static_cast<double>(pooled[x]);
        s.x.push_back(static_cast<double>(x));
        // Two chains of length 1 and one of length 2 hold 4 beads, so the curve is 0.5 at 1 and 1
        // at 2. Shifted by 0.3 it is 0.8 and then 1, as 1.3 is clamped.
        s.y.push_back(std::clamp(sum / total + shift, 0.0, 1.0));
    }
    return s;
}

// The distribution test drawn: the box's pooled weight-fraction CDF against
// the well-mixed model's at equal conversion, with the test's 95 % level as
// dashed lines about the well-mixed curve (the box's curve leaves them where
// the test sees a difference), and the law's CDF.
Plot CdfPlot(const LabModel& model, const LabSettings& settings, const std::vector<std::vector<long>>& box,
             const WellMixedComparison& c, const std::vector<double>& law, const std::string& lawName,
             const std::string& note) {
    const int minLength = model.TheoryMinLength(settings);
    std::vector<std::vector<long>> chosen, mixed;
    for (const auto& h : box) chosen.push_back(ChainsFrom(h, minLength));
    for (const auto& h : c.equalConversionHistograms) mixed.push_back(ChainsFrom(h, minLength));
    const DistributionGap& g = c.atEqualConversion;
    std::ostringstream distance, level;
    // Three significant digits, not decimals: 0.04567 is written 0.0457.
    distance.precision(3);
    level.precision(3);
    distance << g.kolmogorov;
    level << g.kolmogorov95;
    Plot plot;
    plot.title = "Weight-fraction CDFs at equal conversion, the distribution test";
    plot.xLabel = "length (beads)";
    plot.yLabel = "fraction of the beads in chains this long or shorter";
    plot.note = note;
    plot.logX = true;
    plot.yCap = 1;
    plot.legendLeft = true;
    // The order of the two measured series matters: the box is at index 0 and the well-mixed model
    // at 1. Both are pushed even when they have no points, because the colours and the longest
    // length below address them by index.
    plot.measured.push_back(WeightCdfSeries(
        chosen, "box at its end, " + Replicas(c.boxReplicas) + " pooled: Kolmogorov distance " + distance.str()));
    plot.measured.push_back(
        WeightCdfSeries(mixed, "well-mixed at equal conversion, " + Replicas(static_cast<long>(mixed.size())) + " pooled"));
    // Without a finite level there is no band to draw, and the two CDFs stand alone.
    if (std::isfinite(g.kolmogorov95)) {
        PlotSeries above = WeightCdfSeries(mixed, "well-mixed +/- the test's 95 % level, " + level.str(), g.kolmogorov95);
        PlotSeries below = WeightCdfSeries(mixed, "", -g.kolmogorov95);
        above.dashed = below.dashed = true;
        // Index 1 is the well-mixed curve, so both dashed lines take its colour.
        above.colourOf = below.colourOf = 1;
        plot.theory.push_back(above);
        plot.theory.push_back(below);
    }
    // back() needs a non-empty series, so a side without beads counts as length 0. If both are
    // empty, the law's loop below adds no points.
    const double longest = std::max(plot.measured[0].x.empty() ? 0.0 : plot.measured[0].x.back(),
                                    plot.measured[1].x.empty() ? 0.0 : plot.measured[1].x.back());
    if (!law.empty()) {
        PlotSeries line;
        line.label = "theory: " + lawName;
        // Normalised over the whole table, while only lengths up to the longest measured chain are
        // drawn. The law's curve may therefore end below 1, and the rest is its share of beads in
        // longer chains.
        double total = 0;
        for (std::size_t x = 1; x < law.size(); ++x) total += static_cast<double>(x) * law[x];
        double sum = 0;
        for (std::size_t x = 1; x < law.size() && total > 0 && static_cast<double>(x) <= longest; ++x) {
            sum += static_cast<double>(x) * law[x];
            line.x.push_back(static_cast<double>(x));
            line.y.push_back(sum / total);
        }
        plot.theory.push_back(line);
    }
    return plot;
}

// The gap to the well-mixed model against passes, for the panel's figures,
// each with its curve-wide 95 % level as dashed lines at +/- it (at each
// sample the curve's level of |gap| / one-sample level, times that sample's
// level): where a curve leaves its band, the box leaves the null.
Plot GapPlot(const LabModel& model, const WellMixedComparison& c, const std::string& note) {
    Plot plot;
    plot.title = "Gap to the well-mixed model, in the box's standard errors";
    plot.xLabel = "reaction passes";
    plot.yLabel = "(box - well-mixed) / box standard error";
    plot.note = note;
    // One index f is used for the model's figure names, for c.largestGap and for each sample's
    // figures, so the three must keep the same order. A figure the model lacks, or one without a
    // largest gap, is skipped.
    for (const char* name : {"conversion", "xn", "pdi"}) {
        std::size_t f = 0;
        while (f < model.figureNames.size() && model.figureNames[f] != name) ++f;
        if (f == model.figureNames.size() || f >= c.largestGap.size()) continue;
        PlotSeries gap;
        for (const SampleGaps& s : c.series) {
            gap.x.push_back(static_cast<double>(s.pass));
            gap.y.push_back(s.figures[f].gap);
        }
        // The level for the whole curve is a ratio to each sample's own level. With a ratio of
        // 1.5, a sample whose level is 2 gets dashed lines at +3 and -3.
        const double ratio = c.largestGap[f].ratioLevel95;
        std::ostringstream label;
        label.precision(3);
        label << name << (std::string(name) == "pdi" ? " (at equal pass)" : "");
        gap.label = label.str();
        // Taken before the push, so it is the place this gap is about to get. The loop's position
        // would not do, since a skipped figure shifts the ones after it.
        const int index = static_cast<int>(plot.measured.size());
        plot.measured.push_back(gap);
        // The gap itself is already in the plot at this point; only its band is left out.
        if (!std::isfinite(ratio) || gap.x.empty()) continue;
        PlotSeries above, below;
        above.label = std::string(name) + ": 95 % level over the curve";
        for (const SampleGaps& s : c.series) {
            const double level = ratio * s.figures[f].level95;
            above.x.push_back(static_cast<double>(s.pass));
            below.x.push_back(static_cast<double>(s.pass));
            above.y.push_back(level);
            below.y.push_back(-level);
        }
        above.dashed = below.dashed = true;
        above.colourOf = below.colourOf = index;
        plot.theory.push_back(above);
        plot.theory.push_back(below);
    }
    return plot;
}

// The kernel model's band of each figure on a time plot.
std::string KernelModelMean(const LabSettings& settings, const WellMixedComparison& kernelModel) {
    // The text ends a label: AddKernelModel puts the figure's own words in front of it.
    return "kernel model (kernel of " + settings.kernelFrom + "), mean of " + Replicas(kernelModel.wellMixed.replicas);
}

// Appends one series for each pair of figure name and label start, in the order given. A null
// kernelModel changes nothing, and figures missing from its aggregate are dropped, so the callers
// need no test of their own.
void AddKernelModel(Plot& plot, const LabSettings& settings, const WellMixedComparison* kernelModel,
                    const std::vector<std::pair<std::string, std::string>>& figures) {
    if (!kernelModel) return;
    for (const auto& [figure, what] : figures)
        AddIfPresent(plot.measured, SeriesOf(kernelModel->wellMixed, figure, what + KernelModelMean(settings, *kernelModel)));
}

// X_n against passes, of the chains the law describes, with the well-mixed
// model's.
Plot XnPlot(const Aggregate& aggregate, const std::string& prefix, const std::string& note, const std::string& mean,
            const WellMixedComparison* wellMixed) {
    // The prefix selects the X_n of the law's population, and the same prefix is used for the
    // well-mixed model. An empty prefix reads the plain "xn".
    Plot xn;
    xn.title = "Number-average length X_n, mean +/- one standard error";
    xn.xLabel = "reaction passes";
    xn.yLabel = "X_n (beads)";
    xn.note = note;
    xn.legendLeft = true;
    AddIfPresent(xn.measured, SeriesOf(aggregate, prefix + "xn", "box, " + mean));
    if (wellMixed)
        AddIfPresent(xn.measured, SeriesOf(wellMixed->wellMixed, prefix + "xn",
                                           "well-mixed model, mean of " + Replicas(wellMixed->wellMixed.replicas)));
    return xn;
}

// Gives "none" when there is no law object and "law" when there is one without a name. The inner
// key is also called "law": the object holds its own name under it.
std::string LawName(const nlohmann::json& theory) {
    if (!theory.is_object() || !theory.contains("law") || !theory.at("law").is_object()) return "none";
    return theory.at("law").value("law", std::string("law"));
}

// The texts every time plot of a setting shares: its subtitle, the box's
// mean, what a replica that stopped at the target shows, and the
// well-mixed model's mean; whether the model counts chains (chain growth)
// rather than molecules.
struct TimePlotTexts {
    std::string note, mean, held, mixedMean;
    bool chains = false;
};

TimePlotTexts TimePlotTextsOf(const LabModel& model, const LabSettings& settings, const Aggregate& aggregate,
                              const WellMixedComparison* wellMixed) {
    TimePlotTexts texts;
    texts.note = SettingsNote(model, settings, aggregate.replicas, aggregate.complete);
    // The presence of the figure started_pdi tells the two kinds of model apart; the axis and
    // curve labels of the conversion and PDI plots depend on this flag.
    texts.chains = FigureIndex(aggregate, "started_pdi") >= 0;
    texts.mean = "mean of " + Replicas(aggregate.replicas);
    // A negative untilConversion means no target. A target of 0 counts as one and adds the text
    // about held values.
    const bool carried = settings.untilConversion >= 0;
    texts.held = carried ? ", a replica that stopped at the target held at its last value" : "";
    if (wellMixed) texts.mixedMean = "well-mixed model, mean of " + Replicas(wellMixed->wellMixed.replicas);
    return texts;
}

// The conversion against passes: the box's, the well-mixed model's and the
// kernel model's, with the monomers' conversion where the model has one.
Plot ConversionPlot(const LabSettings& settings, const Aggregate& aggregate, const TimePlotTexts& texts,
                    const WellMixedComparison* wellMixed, const WellMixedComparison* kernelModel) {
    const bool chains = texts.chains;
    Plot conversion;
    conversion.title = "Conversion, mean +/- one standard error";
    conversion.xLabel = "reaction passes";
    conversion.yLabel = chains ? "conversion (fraction of beads in chains)" : "extent of reaction p (ends bonded)";
    conversion.note = texts.note;
    // The box's series come first, then the well-mixed model's, then the kernel model's. The
    // monomer curves are asked for each time and drop out for a model without that figure.
    AddIfPresent(conversion.measured,
                 SeriesOf(aggregate, "conversion",
                          (chains ? "beads in chains, " : "extent of reaction p, ") + texts.mean + texts.held));
    AddIfPresent(conversion.measured, SeriesOf(aggregate, "monomer_conversion", "monomers in chains, " + texts.mean));
    if (wellMixed) {
        AddIfPresent(conversion.measured, SeriesOf(wellMixed->wellMixed, "conversion",
                                                   (chains ? "beads in chains, " : "p, ") + texts.mixedMean));
        AddIfPresent(conversion.measured,
                     SeriesOf(wellMixed->wellMixed, "monomer_conversion", "monomers in chains, " + texts.mixedMean));
    }
    AddKernelModel(conversion, settings, kernelModel,
                   {{"conversion", chains ? "beads in chains, " : "p, "}, {"monomer_conversion", "monomers in chains, "}});
    return conversion;
}

// The PDI against passes, as the conversion, with the law's one PDI at the
// end as the table gives it.
Plot PdiPlot(const LabSettings& settings, const Aggregate& aggregate, const nlohmann::json& theory,
             const TimePlotTexts& texts, const WellMixedComparison* wellMixed, const WellMixedComparison* kernelModel) {
    const bool chains = texts.chains;
    Plot pdi;
    pdi.title = "Dispersity, mean +/- one standard error";
    pdi.xLabel = "reaction passes";
    pdi.yLabel = "PDI = X_w / X_n";
    pdi.note = texts.note;
    pdi.legendLeft = true;
    AddIfPresent(pdi.measured, SeriesOf(aggregate, "pdi",
                                        (chains ? "all chains (waiting initiators too), " : "molecules, ") + texts.mean +
                                            texts.held));
    AddIfPresent(pdi.measured, SeriesOf(aggregate, "started_pdi", "started chains, " + texts.mean + texts.held));
    if (wellMixed) {
        AddIfPresent(pdi.measured,
                     SeriesOf(wellMixed->wellMixed, "pdi", (chains ? "all chains, " : "molecules, ") + texts.mixedMean));
        AddIfPresent(pdi.measured, SeriesOf(wellMixed->wellMixed, "started_pdi", "started chains, " + texts.mixedMean));
    }
    AddKernelModel(pdi, settings, kernelModel,
                   {{"pdi", chains ? "all chains, " : "molecules, "}, {"started_pdi", "started chains, "}});
    double lawPdi = 0;
    std::string lawLabel;
    // The law's PDI is one number for the end of the run, so it becomes a single point at the last
    // sampled pass. The series must not be empty, since back() reads that pass.
    if (LawPdi(theory, lawPdi, lawLabel) && !aggregate.series.empty()) {
        PlotSeries point;
        point.label = lawLabel;
        point.x = {static_cast<double>(aggregate.series.back().pass)};
        point.y = {lawPdi};
        pdi.theory.push_back(point);
    }
    return pdi;
}

// k_eff by conversion, against the k it is measured with; without the
// well-mixed model, an empty plot that is not written.
Plot KEffPlot(const WellMixedComparison* wellMixed, const std::string& note) {
    Plot keff;
    keff.title = "Effective k: k x box rate / well-mixed rate";
    keff.xLabel = "conversion at the pass's start (bin middle)";
    keff.yLabel = "k_eff (box units^2)";
    keff.note = note;
    // The caller writes this plot only when there is a well-mixed model, so returning here with
    // titles and no curves does no harm.
    if (!wellMixed) return keff;
    PlotSeries box;
    long leftOut = 0;
    for (const RateBin& bin : wellMixed->rates) {
        // Bins without a usable estimate are counted rather than dropped silently; the label then
        // says how many are missing, such as "2 bins".
        if (!bin.estimated || !std::isfinite(bin.kEff)) {
            ++leftOut;
            continue;
        }
        // The middle of the bin: conversions 0.2 to 0.3 give a point at 0.25.
        box.x.push_back((bin.conversionLow + bin.conversionHigh) / 2);
        box.y.push_back(bin.kEff);
        box.error.push_back(bin.kEffStandardError);
    }
    box.label = "box, k_eff by conversion +/- one standard error over the replicas";
    if (leftOut > 0)
        box.label +=
            "; " + std::to_string(leftOut) + (leftOut == 1 ? " bin" : " bins") + " with too few events to estimate left out";
    // Added even without points, unlike the line for k below, which needs a first and a last bin
    // to run between.
    keff.measured.push_back(box);
    if (!box.x.empty()) {
        PlotSeries k;
        k.label = "k, the contact ring's area";
        // A level line across the plotted bins only, so it does not widen the plot's range. With a
        // single bin both its ends fall on the same point.
        k.x = {box.x.front(), box.x.back()};
        k.y = {wellMixed->k, wellMixed->k};
        keff.theory.push_back(k);
    }
    return keff;
}

// The distribution at each snapshot some replica reached, from the replicas
// that reached it, in every format.
void WriteSnapshotPlots(const std::filesystem::path& folder, const LabModel& model, const LabSettings& settings,
                        const std::vector<ReplicaResult>& results, const Aggregate& aggregate) {
    for (const SnapshotEstimate& snapshot : aggregate.snapshots) {
        // A target no replica reached has nothing to draw, and no file is written for it.
        if (snapshot.pass.count == 0) continue;
        std::vector<std::vector<long>> reached;
        // Targets are matched by exact equality of doubles, so both sides must carry the same
        // stored value. A target computed anew could differ in its last bit and find no replica.
        for (const ReplicaResult& r : results)
            for (const Snapshot& s : r.snapshots)
                if (s.target == snapshot.target) reached.push_back(s.lengthCounts);
        // The theory is evaluated on an aggregate made for the snapshot, not on the final one, so
        // the law drawn belongs to the conversion the chains were counted at.
        const Aggregate then = AggregateAtSnapshot(model, settings, aggregate, snapshot);
        // The last row gives the length up to which the law is asked for; without rows it is 0.
        const int end = then.finalTheoryChains.rows.empty() ? 0 : then.finalTheoryChains.rows.back().length;
        const nlohmann::json thenTheory = model.CompareWithTheory(settings, then);
        const Plot plot = DistributionPlot(model, settings, reached, model.TheoryNumberFractions(settings, then, end),
                                           LawName(thenTheory),
                                           "at conversion " + CsvNumber(snapshot.target) + " (" +
                                               Replicas(snapshot.pass.count) + " reached it)",
                                           aggregate.complete);
        // The plot takes its name from the snapshot's file name, so the two stand side by side.
        // The cut removes exactly four characters and relies on the name ending in ".csv".
        std::string stem = SnapshotFileName(snapshot.target);
        stem = stem.substr(0, stem.size() - 4);  // without ".csv"
        for (const std::string& format : settings.plots)
            WriteDistributionPlot(plot, (folder / (stem + "." + format)).string());
    }
}

}  // namespace

// Builds the two-line subtitle: program, version, replicas and seed on the first line, the
// settings on the second. Swept settings are named without a value, since one plot then covers
// several of them. An empty swept list gives the note of a single setting.
std::string SettingsNote(const LabModel& model, const LabSettings& settings, long replicas, bool complete,
                         const std::vector<std::string>& swept) {
    // Keys are compared with hyphens, so until_conversion matches a swept "until-conversion".
    // Names in swept must be spelled with hyphens themselves, as only the key is converted.
    auto isSwept = [&swept](std::string key) {
        for (char& c : key)
            if (c == '_') c = '-';
        return std::find(swept.begin(), swept.end(), key) != swept.end();
    };
    // Settings to 4 significant digits: the subtitle names them, the files
    // hold them in full.
    auto shown = [](double value) {
        // The format gives 0.1235 for 0.123456 and 1.235e+04 for 12345.6, so 32 characters hold
        // any double.
        char text[32];
        std::snprintf(text, sizeof text, "%.4g", value);
        return std::string(text);
    };
    std::vector<std::string> parts;
    if (!isSwept("beads")) parts.push_back(std::to_string(settings.beads) + " beads");
    // The box side is also left out when beads are swept, not only when the box itself is.
    if (!isSwept("box") && !isSwept("beads")) parts.push_back("box " + shown(settings.BoxSide()));
    if (!isSwept("energy")) parts.push_back("energy " + shown(settings.energy));
    const nlohmann::json own = model.SettingsJson(settings);
    for (const auto& item : own.items()) {
        if (isSwept(item.key())) continue;
        // dump() is the fallback for other kinds of value and leaves a string in its JSON quotes.
        // Booleans become on or off, and numbers are shortened like the common settings.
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
    // Marks plots drawn from an unfinished set of replicas, so that they are not taken for final
    // ones.
    if (!complete) note << ", INCOMPLETE";
    note << "\n";
    for (std::size_t i = 0; i < parts.size(); ++i) note << (i ? ", " : "") << parts[i];
    return note.str();
}

// Covers first to last without gaps or overlaps; the last bin is cut at last. From 1 to 10 the
// bins are 1, 2, 3-4, 5-8 and 9-10. If last is below first, there are none.
std::vector<LengthBin> LogarithmicBins(int first, int last) {
    std::vector<LengthBin> bins;
    int width = 1;
    for (int from = first; from <= last;) {
        const int to = std::min(last, from + width - 1);
        bins.push_back(LengthBin{from, to});
        // The width stays 1 for the second bin as well and doubles only after it, giving widths 1,
        // 1, 2, 4, 8. Doubling from the first bin on would already join lengths 2 and 3.
        if (from > first) width *= 2;
        from = to + 1;
    }
    return bins;
}

// Both ends are included. Lengths 1 to 20 need 20 * 5 = 100 chains: 99 are sparse, 100 are not.
// With four lengths or fewer the answer is no however few the chains, as bins would hardly join
// anything.
bool SparseDistribution(double chains, int first, int last) {
    const int lengths = last - first + 1;
    return lengths > 4 && chains < sparseChainsPerLength * lengths;
}

// The models without space at the box's final conversion, drawn beside the
// box's distribution at its end: the shapes compared alike.
std::vector<DistributionReference> AtEqualConversion(const LabSettings& settings, const WellMixedComparison* wellMixed,
                                                     const WellMixedComparison* kernelModel) {
    // The entries point into the two comparisons, so the list must not outlive them. The
    // well-mixed model comes first when both are given, and with neither the list is empty.
    std::vector<DistributionReference> references;
    if (wellMixed)
        references.push_back({&wellMixed->equalConversionHistograms,
                              "well-mixed at the box's final conversion, mean of " +
                                  Replicas(static_cast<long>(wellMixed->equalConversionHistograms.size()))});
    if (kernelModel)
        references.push_back({&kernelModel->equalConversionHistograms,
                              "kernel model (kernel of " + settings.kernelFrom + ") at the box's final conversion, mean of " +
                                  Replicas(static_cast<long>(kernelModel->equalConversionHistograms.size()))});
    return references;
}

// Builds the shared plots once and then writes them in each format. A writer's exception is not
// caught here: it reaches the caller, and the plots still to come are not written.
void WriteSettingPlots(const std::string& dir, const LabModel& model, const LabSettings& settings,
                       const std::vector<ReplicaResult>& results, const Aggregate& aggregate,
                       const nlohmann::json& theory, const WellMixedComparison* wellMixed,
                       const WellMixedComparison* kernelModel) {
    // Without formats there is nothing to write, and without replicas there is nothing to average.
    if (settings.plots.empty() || aggregate.replicas == 0) return;
    const TimePlotTexts texts = TimePlotTextsOf(model, settings, aggregate, wellMixed);
    const Plot conversion = ConversionPlot(settings, aggregate, texts, wellMixed, kernelModel);
    const Plot pdi = PdiPlot(settings, aggregate, theory, texts, wellMixed, kernelModel);
    const int minLength = model.TheoryMinLength(settings);
    // The same condition as in DistributionPlot, so the X_n curve and the distribution describe
    // the same chains.
    const std::string prefix = minLength > 1 ? std::string(model.theoryPopulation) + "_" : "";
    Plot xn = XnPlot(aggregate, prefix, texts.note, texts.mean + texts.held, wellMixed);
    AddKernelModel(xn, settings, kernelModel, {{prefix + "xn", ""}});

    // Taken from the replicas themselves, because the bins and the pooled CDF need each replica's
    // counts, which the aggregate's means no longer show.
    std::vector<std::vector<long>> finals;
    for (const ReplicaResult& r : results) finals.push_back(r.finalCounts);
    // The law is tabulated as far as the box's longest row, and this one table serves both the
    // distribution and the CDF plot.
    const int maxLength = aggregate.finalTheoryChains.rows.empty() ? 0 : aggregate.finalTheoryChains.rows.back().length;
    const std::vector<double> lawFractions = model.TheoryNumberFractions(settings, aggregate, maxLength);
    const Plot distribution = DistributionPlot(model, settings, finals, lawFractions, LawName(theory), "at the end",
                                               aggregate.complete, AtEqualConversion(settings, wellMixed, kernelModel));
    const Plot keff = KEffPlot(wellMixed, texts.note);

    const std::filesystem::path folder(dir);
    for (const std::string& format : settings.plots) {
        WriteBandPlot(conversion, (folder / ("conversion." + format)).string());
        WriteBandPlot(pdi, (folder / ("pdi." + format)).string());
        WriteBandPlot(xn, (folder / ("xn." + format)).string());
        WriteDistributionPlot(distribution, (folder / ("distribution." + format)).string());
        // These three plots compare the box with the well-mixed model and have no meaning without
        // it; the test also guards the dereferences below.
        if (wellMixed) {
            WriteSweepPlot(keff, (folder / ("k_eff." + format)).string());
            WriteBandPlot(CdfPlot(model, settings, finals, *wellMixed, lawFractions, LawName(theory), texts.note),
                          (folder / ("distribution_cdf." + format)).string());
            WriteBandPlot(GapPlot(model, *wellMixed, texts.note), (folder / ("well_mixed_gap." + format)).string());
        }
    }
    // Comes after the final plots and loops over the formats itself, so it stands outside the loop
    // above.
    WriteSnapshotPlots(folder, model, settings, results, aggregate);
}
