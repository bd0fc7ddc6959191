/*
 * Turns what has been seen of a replica into LivePlot values: titles, axis ranges and layers of
 * bands, bars and lines, with no drawing done here. The distribution goes through SeenOf first,
 * which settles the range of lengths and the law's fractions; the histogram or the cumulative
 * layers are then built from that one result, so they share a range. The time curve skips that
 * step and reads the samples and the well-mixed passes directly. Nothing is kept between calls,
 * and a source with no data yet mostly just leaves its layer out.
 */
#include "lab/watch/LivePlots.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "lab/statistics/Aggregation.hpp"

namespace {

// The share of the law's chains that the x axis shows.
constexpr double lawShareShown = 0.99;

// The replica as it stands, as the lab's aggregation takes a finished one:
// the law is then chosen and fitted as the run's summary will choose it.
ReplicaResult SoFar(const std::vector<Sample>& series, const ReplicaSnapshot& latest) {
    // The result is marked complete although the replica may still be running, with its latest
    // pass standing in for the last one and its current histogram for the final one.
    ReplicaResult result;
    result.complete = true;
    result.passes = latest.pass;
    for (const Sample& s : series) result.samples.push_back(Sample{s.pass, s.figures});
    result.finalCounts = latest.lengthCounts;
    return result;
}

// What the distribution plot is drawn from, worked out once.
struct Seen {
    int first = 1;             // the shortest chain the law describes
    std::vector<long> counts;  // the replica's chains of at least `first` beads
    long chains = 0;
    int longest = 0;
    std::vector<double> law;  // the law's number fraction by length; empty when none fits
    int last = 1;             // the longest length shown
};

// Sets the range in two steps: first from the replica's own chains, then widened by the law if one
// can be fitted. Counts {0, 0, 3, 0, 1} with first 2 give chains 4, longest 4 and last 4 before
// the law is asked.
Seen SeenOf(const DistributionInputs& in) {
    Seen seen;
    seen.first = in.model.TheoryMinLength(in.settings);
    seen.counts = ChainsFrom(in.latest.lengthCounts, seen.first);
    for (std::size_t x = 0; x < seen.counts.size(); ++x)
        if (seen.counts[x] > 0) {
            seen.chains += seen.counts[x];
            seen.longest = static_cast<int>(x);
        }
    // With no chains longest is still 0, so last falls back to first and the x axis keeps the
    // width of one length.
    seen.last = std::max(seen.longest, seen.first);
    // Leaving here keeps the law empty, which is how the layer builders know to draw none. The
    // function pointer has to be tested before the call below.
    if (seen.chains == 0 || !in.model.TheoryNumberFractions) return seen;
    try {
        const Aggregate aggregate = AggregateReplicas(in.model, in.settings, {SoFar(in.series, in.latest)});
        // The law is asked for well past the longest chain seen, so that the search for its 99 %
        // length has room beyond the data: a last of 20 asks for 50.
        seen.law = in.model.TheoryNumberFractions(in.settings, aggregate, 2 * seen.last + 10);
    } catch (const std::exception&) {
        seen.law.clear();  // no law fits the replica yet: none is drawn
    }
    // Taking the larger of the two means the law can only lengthen the axis; the replica's longest
    // chain stays in view even where the law's share ends sooner.
    if (!seen.law.empty()) seen.last = std::max(seen.last, LengthHolding(seen.law, seen.first, lawShareShown));
    return seen;
}

// "5 chains", or "5 started chains" where the law describes started ones.
std::string ChainsText(long chains, const LabModel& model, int first) {
    // The population's name may be null, so it is tested before a string is made of it. A law that
    // starts at length 1 covers every chain and needs no such word.
    const std::string kind = first > 1 && model.theoryPopulation ? std::string(model.theoryPopulation) + " " : "";
    return std::to_string(chains) + " " + kind + (chains == 1 ? "chain" : "chains");
}

// Replica indices count from 0 but are shown from 1, so index 0 reads "replica 1".
std::string ReplicaText(const DistributionInputs& in, const Seen& seen) {
    return "replica " + std::to_string(in.replica + 1) + ", " + ChainsText(seen.chains, in.model, seen.first);
}

std::string OthersText(int count) {
    return std::to_string(count) + (count == 1 ? " other replica" : " other replicas") + ", at the end";
}

std::string WellMixedText(const WellMixedEnsemble& wellMixed) {
    return "well mixed, " + std::to_string(wellMixed.Replicas()) + " replicas: mean +/- sd";
}

void AddHistogramLayers(LivePlot& plot, const DistributionInputs& in, const Seen& seen) {
    // The bins are chosen once, from the replica's count and range, and reused for the band and
    // the outline; heights could not be compared between layers otherwise.
    const LengthBins bins = BinsFor(seen.chains, seen.first, seen.last);
    plot.yLabel = bins.width > 1 ? "number fraction per length" : "number fraction";
    if (bins.Count() == 0) return;
    if (in.wellMixed.Replicas() > 0) {
        const WellMixedEnsemble::Band band = in.wellMixed.BinnedBand(bins);
        std::vector<double> low, high;
        for (std::size_t i = 0; i < band.mean.size(); ++i) {
            // A fraction cannot be negative, so the band's lower side stops at 0: mean 0.02 with
            // spread 0.05 runs from 0 to 0.07.
            low.push_back(std::max(0.0, band.mean[i] - band.spread[i]));
            high.push_back(band.mean[i] + band.spread[i]);
        }
        const StepBand steps = BandOfBins(bins.edges, low, high);
        plot.layers.push_back({LiveRole::WellMixed, LiveMark::Band, WellMixedText(in.wellMixed), steps.x, {},
                               steps.low, steps.high});
    }
    plot.layers.push_back({LiveRole::Replica, LiveMark::Bars, ReplicaText(in, seen), bins.edges,
                           FractionPerLength(seen.counts, bins), {}, {}});
    // The pointer is null when no files are read, and a count of 0 means none has been pooled yet;
    // either way there is no outline.
    if (in.others && in.others->count > 0) {
        const StepPoints outline =
            OutlineOfBins(bins.edges, FractionPerLength(ChainsFrom(in.others->pooledCounts, seen.first), bins));
        plot.layers.push_back(
            {LiveRole::OtherReplicas, LiveMark::Line, OthersText(in.others->count), outline.x, outline.y, {}, {}});
    }
    LiveLayer law{LiveRole::Law, LiveMark::Line, "closed-form law", {}, {}, {}, {}};
    // The law is plotted at each length, not binned. The size test ends the line where the law's
    // values end, and an empty law leaves no points, so no layer is added.
    for (int x = seen.first; x <= seen.last && static_cast<std::size_t>(x) < seen.law.size(); ++x) {
        law.x.push_back(x);
        law.y.push_back(seen.law[static_cast<std::size_t>(x)]);
    }
    if (!law.x.empty()) plot.layers.push_back(law);
}

// A line by length, first .. last, of values indexed by length.
LiveLayer ByLength(LiveRole role, const std::string& label, const std::vector<double>& values, int first, int last) {
    LiveLayer layer{role, LiveMark::Line, label, {}, {}, {}, {}};
    // Values may stop before last; the line then ends early instead of reading past them.
    for (int x = first; x <= last && static_cast<std::size_t>(x) < values.size(); ++x) {
        layer.x.push_back(x);
        layer.y.push_back(values[static_cast<std::size_t>(x)]);
    }
    return layer;
}

void AddCumulativeLayers(LivePlot& plot, const DistributionInputs& in, const Seen& seen) {
    plot.yLabel = "cumulative weight fraction";
    const int from = seen.first, to = seen.last;
    if (in.wellMixed.Replicas() > 0) {
        const WellMixedEnsemble::Band band = in.wellMixed.CumulativeBand(from, to);
        LiveLayer layer{LiveRole::WellMixed, LiveMark::Band, WellMixedText(in.wellMixed), {}, {}, {}, {}};
        for (int x = from; x <= to && static_cast<std::size_t>(x) < band.mean.size(); ++x) {
            const std::size_t i = static_cast<std::size_t>(x);
            layer.x.push_back(x);
            layer.low.push_back(std::max(0.0, band.mean[i] - band.spread[i]));
            // A cumulative fraction lies between 0 and 1, so both sides are held there: mean 0.97
            // with spread 0.05 ends at 1, not 1.02.
            layer.high.push_back(std::min(1.0, band.mean[i] + band.spread[i]));
        }
        plot.layers.push_back(layer);
    }
    plot.layers.push_back(
        ByLength(LiveRole::Replica, ReplicaText(in, seen), CumulativeWeight(seen.counts, from, to), from, to));
    if (in.others && in.others->count > 0)
        plot.layers.push_back(ByLength(LiveRole::OtherReplicas, OthersText(in.others->count),
                                       CumulativeWeight(in.others->pooledCounts, from, to), from, to));
    if (!seen.law.empty())
        plot.layers.push_back(ByLength(LiveRole::Law, "closed-form law",
                                       CumulativeWeightOfFractions(seen.law, from, to), from, to));
}

}  // namespace

LivePlot DistributionPlot(const DistributionInputs& in, const LiveChoices& choices, double textPixels) {
    const Seen seen = SeenOf(in);
    LivePlot plot;
    plot.textPixels = textPixels;
    plot.logY = choices.logY;
    plot.title = std::string(choices.cumulative ? "Cumulative weight fraction" : "Chain lengths") + " at pass " +
                 std::to_string(in.latest.pass);
    plot.xLabel = "chain length (beads)";
    // Half a length is added at both ends, so lengths 1 to 20 get an axis from 0.5 to 20.5 and a
    // single length still has width.
    plot.xMin = seen.first - 0.5;
    plot.xMax = seen.last + 0.5;
    plot.yMost = choices.logY ? 0.0 : 1.0;
    if (choices.cumulative) {
        AddCumulativeLayers(plot, in, seen);
        // The fixed range starts at 0, which has no logarithm, so it is set for the linear axis
        // only. The 1.05 leaves a little room above the curve's end at 1.
        if (!choices.logY) {
            plot.yMin = 0;
            plot.yMax = 1.05;
            plot.yMost = 1.05;
        }
    } else {
        AddHistogramLayers(plot, in, seen);
    }
    return plot;
}

LivePlot TimeCurvePlot(const LabModel& model, const WellMixedEnsemble& wellMixed, const std::vector<Sample>& series,
                       int replica, int curve, double textPixels) {
    // The curve number indexes the name and figure arrays below, so it is held in range first; -1
    // becomes 0.
    const int which = std::clamp(curve, 0, WellMixedEnsemble::figureCount - 1);
    LivePlot plot;
    plot.textPixels = textPixels;
    plot.title = std::string(liveCurveNames[which]) + " against reaction passes (keys 1, 2, 3)";
    plot.xLabel = "reaction passes";
    plot.yLabel = liveCurveNames[which];
    // Samples are in pass order, so the last one holds the latest pass.
    const long shown = series.empty() ? 0 : series.back().pass;
    LiveLayer band{LiveRole::WellMixed, LiveMark::Band, WellMixedText(wellMixed), {}, {}, {}, {}};
    // The loop stops at the first pass beyond the replica's latest, which relies on the well-mixed
    // passes ascending.
    for (std::size_t p = 0; p < wellMixed.passes.size() && wellMixed.passes[p] <= static_cast<double>(shown); ++p) {
        const double m = wellMixed.mean[which][p], sd = wellMixed.spread[which][p];
        band.x.push_back(wellMixed.passes[p]);
        band.low.push_back(m - sd);
        band.high.push_back(m + sd);
    }
    // The mean line reuses the band's x values, so both end at the same pass.
    LiveLayer mixed{LiveRole::WellMixed, LiveMark::Line, "", band.x, {}, {}, {}};
    for (std::size_t p = 0; p < band.x.size(); ++p) mixed.y.push_back(wellMixed.mean[which][p]);
    // The figure's place in a sample is looked up by name in the model's own list. If the model
    // lacks it, the replica's line stays without points.
    const auto at = std::find(model.figureNames.begin(), model.figureNames.end(),
                              WellMixedEnsemble::figureNames[which]);
    LiveLayer line{LiveRole::Replica, LiveMark::Line, "replica " + std::to_string(replica + 1), {}, {}, {}, {}};
    if (at != model.figureNames.end())
        for (const Sample& s : series) {
            line.x.push_back(static_cast<double>(s.pass));
            line.y.push_back(s.figures[static_cast<std::size_t>(at - model.figureNames.begin())]);
        }
    // The band goes in before its mean line, and the replica's line after both.
    if (wellMixed.Replicas() > 0) plot.layers.insert(plot.layers.end(), {band, mixed});
    plot.layers.push_back(line);
    plot.xMin = 0;
    // At least 10 passes are shown, so a replica without samples still has an axis with width:
    // pass 3 gives 0 to 10, pass 250 gives 0 to 250.
    plot.xMax = std::max<double>(10, static_cast<double>(shown));
    return plot;
}
