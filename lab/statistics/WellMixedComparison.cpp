/*
 * Compares the box's replicas with the well-mixed ones and measures how large each difference
 * could be by chance. The task results are first put in replica order; then curves, distributions
 * and shapes are compared in turn, all writing into one WellMixedComparison. The levels come from
 * splitting the well-mixed replicas at random into a subset as large as the box's set and the
 * rest, and treating the subset as if it were the box. The order of the steps matters: the curves
 * need the gathered well-mixed results, and the shapes read the population and histograms that the
 * distributions step stores.
 */
#include "lab/statistics/WellMixedComparison.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>

#include "lab/statistics/ChainLengthFigures.hpp"
#include "lab/statistics/Level95.hpp"
#include "lab/statistics/PooledDistance.hpp"
#include "lab/statistics/SameSizeSubsets.hpp"
#include "lab/statistics/TheoryComparison.hpp"
#include "lab/statistics/WeightCdfDistance.hpp"

namespace {

const double notANumber = std::numeric_limits<double>::quiet_NaN();

// Adds up the histograms named by which[from] to which[to - 1]. Going through an index list lets
// one shuffled order give both sides of a split: its first entries are the subset, the remainder
// the rest.
std::vector<long> Pool(const std::vector<std::vector<long>>& histograms, const std::vector<std::size_t>& which,
                       std::size_t from, std::size_t to) {
    std::vector<long> pooled;
    for (std::size_t i = from; i < to; ++i) AddHistogram(pooled, histograms[which[i]]);
    return pooled;
}

FigureGap GapOf(const std::vector<double>& boxValues, const std::vector<double>& wellMixedValues,
                std::uint32_t seed) {
    FigureGap g;
    g.box = EstimateOf(boxValues);
    g.wellMixed = EstimateOf(wellMixedValues);
    // The sign is kept: a box mean of 10 against 12 with a standard error of 0.5 gives -4. A zero
    // or NaN standard error fails the test and gives NaN, not an infinite gap.
    g.gap = g.box.standardError > 0 ? (g.box.mean - g.wellMixed.mean) / g.box.standardError : notANumber;
    // The subsets are as large as the count in the box's own estimate, so that their standard
    // errors are as uncertain as the box's.
    g.level95 = GapLevel95(wellMixedValues, g.box.count, seed);
    return g;
}

}  // namespace

std::vector<double> ValuesAtPass(const std::vector<ReplicaResult>& results, long pass, std::size_t figure,
                                 std::size_t hint) {
    std::vector<double> values;
    for (const ReplicaResult& r : results) {
        const Sample* found = nullptr;
        // Replicas sampled alike hold the pass at the same place.
        if (hint < r.samples.size() && r.samples[hint].pass == pass) {
            found = &r.samples[hint];
        } else {
            // Without a match at the hinted place the whole list is searched, so a wrong hint
            // costs time but does not change the value, as long as a pass is sampled once.
            for (const Sample& s : r.samples)
                if (s.pass == pass) {
                    found = &s;
                    break;
                }
        }
        // One value is pushed for each replica even when it has none, so an index means the same
        // replica at every pass.
        values.push_back(found && figure < found->figures.size() ? found->figures[figure] : notANumber);
    }
    return values;
}

double GapLevel95(const std::vector<double>& values, long size, std::uint32_t seed, int draws) {
    std::vector<double> finite;
    for (double v : values)
        if (std::isfinite(v)) finite.push_back(v);
    // Two values are the least that have a spread, and size + 2 leaves at least two outside each
    // subset for the mean it is compared with. For 8 box replicas that is 10 finite values.
    if (size < 2 || static_cast<long>(finite.size()) < size + 2) return notANumber;
    // The sum of all values is taken once; subtracting a subset's sum then gives the sum of the
    // others without a second loop.
    const double total = std::accumulate(finite.begin(), finite.end(), 0.0);
    std::vector<std::size_t> order(finite.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::mt19937 engine(seed);
    std::vector<double> gaps;
    const double n = static_cast<double>(size);
    const double rest = static_cast<double>(finite.size()) - n;
    for (int d = 0; d < draws; ++d) {
        // The first `size` entries of `order` are read as the subset. The order is not reset
        // between draws, and the subtraction below needs it to name each value once.
        DrawSubset(order, size, engine);
        double sum = 0;
        for (long i = 0; i < size; ++i) sum += finite[order[static_cast<std::size_t>(i)]];
        const double mean = sum / n;
        double squares = 0;
        for (long i = 0; i < size; ++i) {
            const double e = finite[order[static_cast<std::size_t>(i)]] - mean;
            squares += e * e;
        }
        // The variance with n - 1, divided by n, under the root: for the values 1, 2 and 3 the
        // squares sum to 2, and sqrt(2 / 2 / 3) is 0.577.
        const double standardError = std::sqrt(squares / (n - 1) / n);
        const double restMean = (total - sum) / rest;
        // A subset whose values are all equal has no spread to measure a gap
        // in, as a box without spread has no gap: the level is that of the
        // gaps that can be measured.
        if (standardError > 0) gaps.push_back(std::fabs(mean - restMean) / standardError);
    }
    // At least half the draws must have given a gap: of 200, 100 are enough and 99 are not.
    // Multiplying by 2 avoids the rounding of an integer half when `draws` is odd.
    return static_cast<double>(gaps.size()) * 2 >= draws ? Level95(std::move(gaps)) : notANumber;
}

DistributionGap DistributionGapOf(const std::vector<std::vector<long>>& measured,
                                  const std::vector<std::vector<long>>& reference, std::uint32_t seed, int draws) {
    DistributionGap g;
    g.replicas = static_cast<long>(measured.size());
    std::vector<std::size_t> all(measured.size());
    std::iota(all.begin(), all.end(), std::size_t{0});
    std::vector<std::size_t> order(reference.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const std::vector<long> pooledMeasured = Pool(measured, all, 0, all.size());
    const std::vector<long> pooledReference = Pool(reference, order, 0, order.size());
    // Both distances are set before the check on the replica numbers, so they are still reported
    // when no noise level can be measured.
    g.distance = PooledDistance(pooledMeasured, pooledReference);
    g.kolmogorov = WeightCdfDistance(pooledMeasured, pooledReference);
    const std::size_t size = measured.size();
    // A split needs at least one reference replica outside the subset: 8 measured replicas need 9
    // in the reference. With none measured there is no subset to draw.
    if (size < 1 || reference.size() < size + 1) {
        g.noiseMean = g.noise95 = notANumber;
        g.kolmogorovNoiseMean = g.kolmogorov95 = g.kolmogorovNoiseSpread = notANumber;
        return g;
    }
    std::mt19937 engine(seed);
    std::vector<double> distances, kolmogorov;
    for (int d = 0; d < draws; ++d) {
        // Each draw plays the comparison above with the reference alone: `subset` stands in for
        // the measured side and `rest` for the reference, so their distance shows what chance
        // gives at this size.
        DrawSubset(order, static_cast<long>(size), engine);
        const std::vector<long> subset = Pool(reference, order, 0, size);
        const std::vector<long> rest = Pool(reference, order, size, order.size());
        distances.push_back(PooledDistance(subset, rest));
        kolmogorov.push_back(WeightCdfDistance(subset, rest));
    }
    // A split with no chains on a side has no distance (NaN); the floor is the others'.
    auto finite = [](std::vector<double>& v) {
        v.erase(std::remove_if(v.begin(), v.end(), [](double x) { return !std::isfinite(x); }), v.end());
    };
    finite(distances);
    finite(kolmogorov);
    // The estimates must be taken before the calls to Level95, which are handed the vectors by
    // move.
    const Estimate tv = EstimateOf(distances);
    const Estimate ks = EstimateOf(kolmogorov);
    g.noiseMean = tv.mean;
    g.noise95 = Level95(std::move(distances));
    g.kolmogorovNoiseMean = ks.mean;
    // Multiplying the standard error by the root of the count undoes its division and gives the
    // spread of single draws: 0.002 over 100 draws is a spread of 0.02. One draw has no spread,
    // hence NaN.
    g.kolmogorovNoiseSpread = ks.count > 1 ? ks.standardError * std::sqrt(static_cast<double>(ks.count)) : notANumber;
    g.kolmogorov95 = Level95(std::move(kolmogorov));
    return g;
}

namespace {

// The well-mixed replicas of every task in replica order, each with its
// histogram and pass at the box's final conversion (empty and NaN where it
// never reached it); the reaction tallies in the tasks' order.
struct WellMixedReplicas {
    // The results, equalCounts, equalPasses and rates run over replicas, while boxRates has one
    // entry for each task. Only the first three are sorted by replica number, so an index into
    // `rates` need not name the same replica as one into `results`.
    std::vector<ReplicaResult> results;
    std::vector<std::vector<long>> equalCounts;
    std::vector<double> equalPasses;
    std::vector<RateTally> boxRates, rates;
};

// Flattens the tasks' lists into one list over all replicas, then sorts it by replica number, so
// that the outcome does not depend on how replicas were shared out among tasks. Each task's rates,
// equal-conversion counts and passes must be at least as long as its replicas, since one index
// reads them all.
WellMixedReplicas InReplicaOrder(const std::vector<WellMixedTaskResult>& tasks) {
    WellMixedReplicas gathered;
    std::vector<ReplicaResult> results;
    std::vector<std::vector<long>> equalCounts;
    std::vector<double> equalPasses;
    for (const WellMixedTaskResult& task : tasks) {
        gathered.boxRates.push_back(task.boxRates);
        for (std::size_t i = 0; i < task.replicas.size(); ++i) {
            results.push_back(task.replicas[i]);
            gathered.rates.push_back(task.rates[i]);
            equalCounts.push_back(task.equalConversionCounts[i]);
            // A negative pass marks a replica that never reached the conversion; as NaN it cannot
            // pass for a real pass number.
            equalPasses.push_back(task.equalConversionPasses[i] >= 0
                                      ? static_cast<double>(task.equalConversionPasses[i])
                                      : notANumber);
        }
    }
    // An index list is sorted rather than the results, so that one order can be applied to the
    // three parallel lists and they stay matched.
    std::vector<std::size_t> order(results.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return results[a].replica < results[b].replica; });
    for (std::size_t i : order) {
        gathered.results.push_back(results[i]);
        gathered.equalCounts.push_back(equalCounts[i]);
        gathered.equalPasses.push_back(equalPasses[i]);
    }
    return gathered;
}

// The curves: each sample's gap with its one-sample level, the end's gaps,
// and each figure's largest gap over the curve against its curve-wide level.
void CompareCurves(const LabModel& model, const LabSettings& settings, const std::vector<ReplicaResult>& boxResults,
                   const Aggregate& box, std::uint32_t seed, WellMixedComparison& c) {
    const std::size_t figures = model.figureNames.size();
    // Each figure's values by sample, by replica (NaN where one has none),
    // for the curve-wide level.
    std::vector<std::vector<std::vector<double>>> boxCurves(figures), mixedCurves(figures);
    for (std::size_t s = 0; s < box.series.size(); ++s) {
        SampleGaps gaps;
        gaps.pass = box.series[s].pass;
        for (std::size_t f = 0; f < figures; ++f) {
            // The nesting is figure, then sample, then replica: boxCurves[f][s][r]. The sample's
            // number serves as the hint, since replicas sampled like the series hold this pass at
            // place s.
            boxCurves[f].push_back(ValuesAtPass(boxResults, gaps.pass, f, s));
            mixedCurves[f].push_back(ValuesAtPass(c.wellMixedResults, gaps.pass, f, s));
            gaps.figures.push_back(GapOf(boxCurves[f].back(), mixedCurves[f].back(), seed));
        }
        c.series.push_back(gaps);
    }
    // The end: each replica's last sample.
    c.final.pass = settings.passes;
    for (std::size_t f = 0; f < figures; ++f)
        c.final.figures.push_back(GapOf(FinalValues(boxResults, f), FinalValues(c.wellMixedResults, f), seed));
    // Each sample's gap against its own one-sample level: the curve's
    // statistic is the largest ratio.
    for (std::size_t f = 0; f < figures; ++f) {
        std::vector<double> scales;
        for (const SampleGaps& gaps : c.series) scales.push_back(gaps.figures[f].level95);
        // Dividing by each sample's own level lets early and late samples compete on one scale: a
        // gap of 3 at level 2 counts as 1.5 and outweighs a gap of 4 at level 4. Each figure draws
        // from its own seed, figure 0 from seed + 16 and figure 2 from seed + 18.
        c.largestGap.push_back(
            LargestGapOverCurve(boxCurves[f], mixedCurves[f], scales, seed + 16 + static_cast<std::uint32_t>(f)));
    }
}

// The final distributions, of the chains the model's theory describes: the
// box's against the well-mixed model's at its end and at equal conversion,
// and the well-mixed model at equal conversion (its target, pass and
// distribution).
void CompareDistributions(const LabModel& model, const LabSettings& settings,
                          const std::vector<ReplicaResult>& boxResults, const WellMixedReplicas& mixed,
                          const std::vector<WellMixedTaskResult>& tasks, std::uint32_t seed, WellMixedComparison& c) {
    // The same shortest length cuts all three sets of histograms, so that both sides of a distance
    // describe the same population.
    const int minLength = model.TheoryMinLength(settings);
    c.population = minLength > 1 ? std::string(model.theoryPopulation) + " chains (" + std::to_string(minLength) +
                                       " beads or more)"
                                 : "all chains";
    std::vector<std::vector<long>> boxFinal, mixedFinal, mixedEqual;
    for (const ReplicaResult& r : boxResults) boxFinal.push_back(ChainsFrom(r.finalCounts, minLength));
    for (const ReplicaResult& r : c.wellMixedResults) mixedFinal.push_back(ChainsFrom(r.finalCounts, minLength));
    for (const std::vector<long>& h : mixed.equalCounts)
        if (!h.empty()) mixedEqual.push_back(ChainsFrom(h, minLength));
    c.atEnd = DistributionGapOf(boxFinal, mixedFinal, seed + 1);
    // Replicas that never reached the conversion are left out of the reference, so it can be
    // smaller than the one at the end. If no more of them reached it than the box has replicas,
    // the distances remain but their levels are NaN.
    c.atEqualConversion = DistributionGapOf(boxFinal, mixedEqual, seed + 2);
    double targets = 0;
    for (const WellMixedTaskResult& task : tasks) targets += task.equalConversionTarget;
    c.equalConversionTarget = tasks.empty() ? notANumber : targets / static_cast<double>(tasks.size());
    c.equalConversionPass = EstimateOf(mixed.equalPasses);
    // Kept apart from mixedEqual because these histograms are not cut at the shortest length: the
    // stored distribution is of all chains, and CompareShapes needs them whole to take both PDIs.
    std::vector<std::vector<long>> reached;
    for (const std::vector<long>& h : mixed.equalCounts)
        if (!h.empty()) reached.push_back(h);
    c.equalConversionDistribution = DistributionOf(reached);
    c.equalConversionHistograms = reached;
}

// The PDI at equal conversion, of all chains and of the theory's, each from
// the histograms on both sides.
void CompareShapes(const LabModel& model, const LabSettings& settings, const std::vector<ReplicaResult>& boxResults,
                   std::uint32_t seed, WellMixedComparison& c) {
    const int minLength = model.TheoryMinLength(settings);
    // Length 1 takes in all chains. The theory's population is added only when it starts later, so
    // a shortest length of 2 gives two shapes and a shortest length of 1 gives one, not the same
    // one twice.
    std::vector<int> shapeLengths = {1};
    if (minLength > 1) shapeLengths.push_back(minLength);
    for (int from : shapeLengths) {
        std::vector<double> boxPdi, mixedPdi;
        for (const ReplicaResult& r : boxResults) boxPdi.push_back(FiguresOfLengths(r.finalCounts, from).dispersity);
        for (const std::vector<long>& h : c.equalConversionHistograms)
            mixedPdi.push_back(FiguresOfLengths(h, from).dispersity);
        ShapeGap shape;
        shape.figure = from > 1 ? std::string(model.theoryPopulation) + "_pdi" : "pdi";
        shape.chains = from > 1 ? c.population : "all chains";
        // The seed moves with the shortest length, so the two populations draw different subsets:
        // seed + 4 for all chains and seed + 5 for chains of 2 beads or more.
        shape.gap = GapOf(boxPdi, mixedPdi, seed + 3 + static_cast<std::uint32_t>(from));
        c.equalConversionShapes.push_back(shape);
    }
}

}  // namespace

WellMixedComparison CompareWithWellMixed(const LabModel& model, const LabSettings& settings,
                                         const std::vector<ReplicaResult>& boxResults, const Aggregate& box,
                                         const std::vector<WellMixedTaskResult>& tasks) {
    WellMixedComparison c;
    c.wellMixedReplicas = settings.WellMixedReplicas();
    c.k = settings.WellMixedK();
    const WellMixedReplicas mixed = InReplicaOrder(tasks);
    c.wellMixedResults = mixed.results;
    // The aggregate is made with a copy of the settings that carries the well-mixed replica count,
    // as the original holds the box's.
    LabSettings mixedSettings = settings;
    mixedSettings.replicas = c.wellMixedReplicas;
    c.wellMixed = AggregateReplicas(model, mixedSettings, c.wellMixedResults);

    // One base seed serves the whole comparison, and the steps add their own offsets to it. The
    // gaps at each sample and at the end use it unchanged.
    const std::uint32_t seed = NoiseSeed(settings) ^ subsetStream;
    c.boxReplicas = static_cast<long>(boxResults.size());
    CompareCurves(model, settings, boxResults, box, seed, c);
    CompareDistributions(model, settings, boxResults, mixed, tasks, seed, c);
    CompareShapes(model, settings, boxResults, seed, c);
    c.rates = EffectiveKBins(mixed.boxRates, mixed.rates, c.k);
    return c;
}
