#include "lab/statistics/EffectiveK.hpp"

#include <cmath>
#include <limits>

namespace {

const double noValue = std::numeric_limits<double>::quiet_NaN();

// One side's rate in bin b, its relative standard error and the replicas
// with ends there; the sums of ends and reactions.
struct SideRate {
    double ends = 0, reactions = 0;
    long replicas = 0;
    double rate = noValue;
    double relativeError = noValue;
};

SideRate RateIn(const std::vector<RateTally>& tallies, std::size_t b) {
    SideRate s;
    for (const RateTally& t : tallies) {
        if (b >= t.ends.size() || !(t.ends[b] > 0)) continue;
        s.ends += t.ends[b];
        s.reactions += t.reactions[b];
        ++s.replicas;
    }
    if (!(s.ends > 0)) return s;
    s.rate = s.reactions / s.ends;
    if (s.replicas < 2 || !(s.rate > 0)) return s;
    double squares = 0;
    for (const RateTally& t : tallies) {
        if (b >= t.ends.size() || !(t.ends[b] > 0)) continue;
        const double residual = t.reactions[b] - s.rate * t.ends[b];
        squares += residual * residual;
    }
    const double n = static_cast<double>(s.replicas);
    s.relativeError = std::sqrt(n / (n - 1) * squares) / s.ends / s.rate;
    return s;
}

}  // namespace

std::vector<RateBin> EffectiveKBins(const std::vector<RateTally>& box, const std::vector<RateTally>& wellMixed,
                                    double k) {
    std::vector<RateBin> bins;
    for (int b = 0; b < rateBins; ++b) {
        const std::size_t i = static_cast<std::size_t>(b);
        const SideRate inBox = RateIn(box, i);
        const SideRate mixed = RateIn(wellMixed, i);
        if (!(inBox.ends > 0) && !(mixed.ends > 0)) continue;
        RateBin bin;
        bin.conversionLow = static_cast<double>(b) / rateBins;
        bin.conversionHigh = static_cast<double>(b + 1) / rateBins;
        bin.boxEnds = inBox.ends;
        bin.boxReactions = inBox.reactions;
        bin.wellMixedEnds = mixed.ends;
        bin.wellMixedReactions = mixed.reactions;
        bin.boxReplicas = inBox.replicas;
        bin.estimated = inBox.ends >= rateBinMinimumEnds && mixed.ends >= rateBinMinimumEnds &&
                        mixed.reactions >= rateBinMinimumReactions &&
                        mixed.rate * inBox.ends >= rateBinMinimumReactions && inBox.replicas >= 2;
        bin.kEff = bin.estimated ? k * inBox.rate / mixed.rate : noValue;
        // No reaction in the box: k_eff 0, its error from the well-mixed
        // side's count alone is no measure of the box's; left unknown.
        const double boxError = inBox.rate > 0 ? inBox.relativeError : noValue;
        // The two relative errors in quadrature, by IEEE operations alone
        // (the C library's hypot rounds its own way in each library).
        bin.kEffStandardError =
            bin.estimated ? bin.kEff * std::sqrt(boxError * boxError + mixed.relativeError * mixed.relativeError)
                          : noValue;
        bins.push_back(bin);
    }
    return bins;
}
