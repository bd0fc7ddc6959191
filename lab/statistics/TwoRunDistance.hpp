#pragma once

// How far apart the final distributions of two runs are, and whether that is
// more than the noise of their replicas.
//
//   distance  the total variation distance of the two pooled histograms
//             (each the sum of its run's replica histograms, as number
//             fractions): half the summed absolute difference
//   noise     the same distance between two groups of the same sizes drawn
//             at random from all the replicas of both runs together (a
//             permutation floor, `draws` splits from a local std::mt19937
//             seeded with `seed`): its mean and its 95 % level. If the two
//             runs measure one distribution, their distance is one of these.
//   verdict   "within noise" when the distance is at most the 95 % level

#include <cstdint>
#include <string>
#include <vector>

struct TwoRunDistance {
    double distance = 0;
    double noiseMean = 0;
    double noise95 = 0;
    int draws = 0;
    std::uint32_t seed = 0;
    bool withinNoise = false;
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
