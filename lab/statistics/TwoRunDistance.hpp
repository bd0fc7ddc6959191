#pragma once

// How far apart the final distributions of two runs are, and whether that is
// more than the noise of their replicas.
//
//   kolmogorov       the test's statistic: the Kolmogorov distance of the two
//                    pooled histograms' weight fractions (WeightCdfDistance.hpp),
//                    each the sum of its run's replica histograms
//   distance         total variation of their number fractions, half the summed
//                    absolute difference: a figure, of little power with few
//                    chains over many lengths
//   noise            both distances between two groups of the same sizes drawn
//                    at random from all the replicas of both runs together (a
//                    permutation null, `draws` splits from a local std::mt19937
//                    seeded with `seed`): their means, 95 % levels and the
//                    Kolmogorov distances' spread. If the two runs measure one
//                    distribution, their distances are two more of these.
//   verdict          the Kolmogorov distance against its level, with the
//                    test's power (VerdictRules.hpp): "beyond noise", "within
//                    noise", "cannot tell at this size", or none below 8
//                    replicas in either run

#include <cstdint>
#include <string>
#include <vector>

struct TwoRunDistance {
    double distance = 0;  // total variation
    double noiseMean = 0;
    double noise95 = 0;
    double kolmogorov = 0;
    double kolmogorovNoiseMean = 0;
    double kolmogorov95 = 0;
    double kolmogorovSpread = 0;  // the standard deviation of the splits' Kolmogorov distances
    int draws = 0;
    std::uint32_t seed = 0;
    long replicas = 0;         // the fewer of the two runs' replicas
    bool withinNoise = false;  // kolmogorov <= kolmogorov95
};

constexpr int defaultSplitDraws = 200;

// The two histograms' PooledDistance, for histograms that must hold chains:
// throws std::invalid_argument when either holds no chain or a negative
// count.
double HistogramDistance(const std::vector<long>& a, const std::vector<long>& b);

// Each argument holds one histogram per replica (counts by length). Throws
// std::invalid_argument when a run has no replica or no chain.
TwoRunDistance CompareReplicaHistograms(const std::vector<std::vector<long>>& a,
                                        const std::vector<std::vector<long>>& b, std::uint32_t seed,
                                        int draws = defaultSplitDraws);

// The smallest Kolmogorov distance the test sees 80 % of the time: its level
// plus 0.84 of the splits' spread.
double Detectable(const TwoRunDistance& d);
// "beyond noise", "within noise", "cannot tell at this size" or "no verdict
// (fewer than 8 replicas)".
std::string Verdict(const TwoRunDistance& d);
