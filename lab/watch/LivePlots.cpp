#include "lab/watch/LivePlots.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "lab/statistics/Aggregation.hpp"

namespace {

int IndexOf(const LabModel& model, const std::string& figure) {
    const auto at = std::find(model.figureNames.begin(), model.figureNames.end(), figure);
    return at == model.figureNames.end() ? -1 : static_cast<int>(at - model.figureNames.begin());
}

// The replica as it stands, as the lab's aggregation takes a finished one:
// the law is then chosen and fitted as the run's summary will choose it.
ReplicaResult SoFar(const std::vector<Sample>& series, const ReplicaSnapshot& latest) {
    ReplicaResult result;
    result.complete = true;
    result.passes = latest.pass;
    for (const Sample& s : series) result.samples.push_back(Sample{s.pass, s.figures});
    result.finalCounts = latest.lengthCounts;
    return result;
}

}  // namespace

LivePlot DistributionPlot(const LabModel& model, const WellMixedEnsemble& wellMixed, const LabSettings& settings,
                          const std::vector<Sample>& series, const ReplicaSnapshot& latest,
                          const OtherReplicas* others) {
    LivePlot plot;
    plot.title = "Chain-length distribution at pass " + std::to_string(latest.pass);
    plot.xLabel = "chain length (beads)";
    plot.yLabel = "number fraction";
    plot.logY = true;
    const int minLength = model.TheoryMinLength(settings);
    const std::vector<long> counts = ChainsFrom(latest.lengthCounts, minLength);
    long chains = 0;
    for (long n : counts) chains += n;
    PlotSeries points{
        std::string("replica") + (minLength > 1 ? ", " + std::string(model.theoryPopulation) : ""), {}, {}, {}};
    for (std::size_t x = 0; x < counts.size(); ++x)
        if (counts[x] > 0) {
            points.x.push_back(static_cast<double>(x));
            points.y.push_back(static_cast<double>(counts[x]) / static_cast<double>(chains));
        }
    plot.points.push_back(points);

    const int longest = std::max<int>(static_cast<int>(counts.size()) - 1, 2);
    PlotSeries mixed{"well mixed", {}, {}, {}};
    const std::vector<double> pooled = wellMixed.PooledFractions(minLength);
    for (std::size_t x = 1; x < pooled.size() && static_cast<int>(x) <= longest; ++x)
        if (pooled[x] > 0) {
            mixed.x.push_back(static_cast<double>(x));
            mixed.y.push_back(pooled[x]);
        }
    plot.points.push_back(mixed);

    if (others && others->count > 0) {
        const std::vector<long> ended = ChainsFrom(others->pooledCounts, minLength);
        long pooledChains = 0;
        for (long n : ended) pooledChains += n;
        PlotSeries rest{"other replicas at their end (" + std::to_string(others->count) + ")", {}, {}, {}};
        for (std::size_t x = 0; x < ended.size() && pooledChains > 0; ++x)
            if (ended[x] > 0) {
                rest.x.push_back(static_cast<double>(x));
                rest.y.push_back(static_cast<double>(ended[x]) / static_cast<double>(pooledChains));
            }
        plot.points.push_back(rest);
    }

    PlotSeries law{"closed-form law", {}, {}, {}};
    if (chains > 0 && model.TheoryNumberFractions) {
        try {
            const Aggregate aggregate = AggregateReplicas(model, settings, {SoFar(series, latest)});
            const std::vector<double> fractions = model.TheoryNumberFractions(settings, aggregate, longest);
            for (std::size_t x = static_cast<std::size_t>(minLength); x < fractions.size(); ++x) {
                law.x.push_back(static_cast<double>(x));
                law.y.push_back(fractions[x]);
            }
        } catch (const std::exception&) {
            // No law fits the replica yet (no chain has grown): none is drawn.
        }
    }
    plot.laws.push_back(law);
    return plot;
}

LivePlot TimeCurvePlot(const LabModel& model, const WellMixedEnsemble& wellMixed, const std::vector<Sample>& series,
                       int curve) {
    const int which = std::clamp(curve, 0, 2);
    LivePlot plot;
    plot.title = std::string(liveCurveNames[which]) + " against reaction passes (keys 1, 2, 3)";
    plot.xLabel = "reaction passes";
    plot.yLabel = liveCurveNames[which];
    const int figure = IndexOf(model, liveCurveFigures[which]);
    PlotSeries replica{"replica", {}, {}, {}};
    if (figure >= 0)
        for (const Sample& s : series) {
            replica.x.push_back(static_cast<double>(s.pass));
            replica.y.push_back(s.figures[static_cast<std::size_t>(figure)]);
        }
    PlotSeries mixed{"well mixed, +/- 1 sd", wellMixed.passes, wellMixed.mean[which], wellMixed.spread[which]};
    // The well-mixed band first, its colour the curves'; the replica's line
    // is drawn as the second curve, in the replica's blue.
    plot.curves.push_back(mixed);
    plot.curves.push_back(replica);
    return plot;
}
