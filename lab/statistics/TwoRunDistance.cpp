/*
 * Measures how far apart two runs' pooled chain-length histograms are, and judges that gap against
 * random regroupings of the same replicas. The real split is measured first; then the replicas of
 * both runs are shuffled together and cut into groups of the original sizes, once per draw, to
 * show what chance alone gives. The mean, 95 % level and spread of those distances go into the
 * result, from which Detectable and Verdict read later.
 */
#include "lab/statistics/TwoRunDistance.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <stdexcept>

#include "lab/statistics/ChainLengthFigures.hpp"
#include "lab/statistics/Estimate.hpp"
#include "lab/statistics/Level95.hpp"
#include "lab/statistics/PooledDistance.hpp"
#include "lab/statistics/VerdictRules.hpp"
#include "lab/statistics/WeightCdfDistance.hpp"

namespace {

// The chains of a histogram; length 0 holds none.
double Chains(const std::vector<long>& h) {
    // Negative counts are refused at length 0 too, though that entry is not added to the total.
    double n = 0;
    for (std::size_t x = 0; x < h.size(); ++x) {
        if (h[x] < 0) throw std::invalid_argument("histogram has a negative count");
        if (x > 0) n += static_cast<double>(h[x]);
    }
    return n;
}

// The sum of the histograms picked by `order[from, to)`.
std::vector<long> Pooled(const std::vector<const std::vector<long>*>& all, const std::vector<std::size_t>& order,
                         std::size_t from, std::size_t to) {
    // `order` holds positions in `all`, so shuffling it regroups the replicas without moving a
    // histogram.
    std::vector<long> sum;
    for (std::size_t i = from; i < to; ++i) AddHistogram(sum, *all[order[i]]);
    return sum;
}

double MeanOf(const std::vector<double>& values) {
    return values.empty() ? 0.0 : std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

}  // namespace

double HistogramDistance(const std::vector<long>& a, const std::vector<long>& b) {
    // Chains also throws on a negative count, so both checks are done before the distance is
    // computed.
    if (Chains(a) <= 0 || Chains(b) <= 0) throw std::invalid_argument("a histogram holds no chain");
    return PooledDistance(a, b);
}

TwoRunDistance CompareReplicaHistograms(const std::vector<std::vector<long>>& a,
                                        const std::vector<std::vector<long>>& b, std::uint32_t seed, int draws) {
    if (a.empty() || b.empty()) throw std::invalid_argument("a run has no replica");
    // Pointers into the caller's vectors, run a first and then b. With 3 and 5 replicas, positions
    // 0..2 are a and 3..7 are b, which is why cutting at a.size() in the unshuffled order gives
    // back the real runs.
    std::vector<const std::vector<long>*> all;
    for (const auto& h : a) all.push_back(&h);
    for (const auto& h : b) all.push_back(&h);
    std::vector<std::size_t> order(all.size());
    std::iota(order.begin(), order.end(), 0);

    TwoRunDistance result;
    result.seed = seed;
    result.draws = draws;
    result.replicas = static_cast<long>(std::min(a.size(), b.size()));
    // Has to come before the first shuffle, while `order` still separates the two runs.
    const std::vector<long> pooledA = Pooled(all, order, 0, a.size());
    const std::vector<long> pooledB = Pooled(all, order, a.size(), all.size());
    result.distance = HistogramDistance(pooledA, pooledB);
    result.kolmogorov = WeightCdfDistance(pooledA, pooledB);

    // A local generator makes the splits repeatable for a given seed. How std::shuffle draws from
    // it is left to the standard library, so another library may give other splits.
    std::mt19937 generator(seed);
    std::vector<double> splits, kolmogorovSplits;
    for (int d = 0; d < draws; ++d) {
        std::shuffle(order.begin(), order.end(), generator);
        const std::vector<long> first = Pooled(all, order, 0, a.size());
        const std::vector<long> second = Pooled(all, order, a.size(), all.size());
        // A group of replicas without chains cannot be compared; it counts
        // as no difference, so that the floor is never raised by it.
        const bool both = Chains(first) > 0 && Chains(second) > 0;
        splits.push_back(both ? HistogramDistance(first, second) : 0.0);
        kolmogorovSplits.push_back(both ? WeightCdfDistance(first, second) : 0.0);
    }
    // With no draws the noise fields stay zero, and only a Kolmogorov distance of zero then counts
    // as within noise.
    if (!splits.empty()) {
        result.noiseMean = MeanOf(splits);
        result.noise95 = Level95(std::move(splits));
        // Taken before kolmogorovSplits is moved into Level95 below; after the move its contents
        // can no longer be relied on.
        const Estimate ks = EstimateOf(kolmogorovSplits);
        result.kolmogorovNoiseMean = ks.mean;
        // Multiplying the standard error by the square root of the count undoes its division and
        // gives the spread of single splits. One split has no spread, so it is set to zero.
        result.kolmogorovSpread = ks.count > 1 ? ks.standardError * std::sqrt(static_cast<double>(ks.count)) : 0.0;
        result.kolmogorov95 = Level95(std::move(kolmogorovSplits));
    }
    // A bare comparison that takes no account of power or replica count, so it can be true while
    // Verdict says it cannot tell.
    result.withinNoise = result.kolmogorov <= result.kolmogorov95;
    return result;
}

double Detectable(const TwoRunDistance& d) { return DetectableDistance(d.kolmogorov95, d.kolmogorovSpread); }

std::string Verdict(const TwoRunDistance& d) {
    // The detectable distance goes in beside the level, so that a small gap can be told apart from
    // a test too weak to see one.
    switch (DistanceVerdict(d.kolmogorov, d.kolmogorov95, Detectable(d), d.replicas)) {
        case VerdictKind::Beyond: return "beyond noise";
        case VerdictKind::Within: return "within noise";
        case VerdictKind::CannotTell: return "cannot tell at this size";
        case VerdictKind::TooFewReplicas:
            return "no verdict (fewer than " + std::to_string(verdictMinimumReplicas) + " replicas)";
        case VerdictKind::NotMeasured: break;
    }
    return "not measured";
}
