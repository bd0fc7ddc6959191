#pragma once

// How far a measured chain-length histogram is from a theory, and whether
// that distance is more than the noise of a sample of the same size.
//
//   TotalVariationDistance  half the summed absolute difference of fractions
//   NoiseFloorOf            that distance and the Kolmogorov distance of the
//                           weight fractions (WeightCdfDistance.hpp) for
//                           samples drawn from the theory itself: mean, 95 %
//                           level and spread
//   CompareWithTheory       both distances and their noise; the verdict is
//                           the Kolmogorov distance's against its level, the
//                           more powerful test, with total variation kept as
//                           a figure

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct Theory;

// counts[x]: chains of x beads. pmf[x]: the theory's probability of length
// x, tabulated far enough that the mass beyond its end is negligible; the
// mass it misses (1 - sum) counts as theory mass where nothing was measured.
// Lengths past the end of `pmf` have theory probability 0. A histogram with
// no chains, negative counts, or a pmf that is negative or sums above 1 by
// more than rounding throw std::invalid_argument.
double TotalVariationDistance(const std::vector<long>& counts, const std::vector<double>& pmf);

// Draws `draws` samples of `sampleSize` lengths each from `pmf` (inverse
// cumulative sampling on a local std::mt19937 seeded with `seed`, never the
// simulation's generator), and measures each sample's distance to `pmf`.
// A stop signal while the files are written (WritesStopped) ends it with
// StoppedWhileWriting, since a sample as large as a run's chains takes long.
struct NoiseFloor {
    long sampleSize = 0;
    int draws = 0;
    std::uint32_t seed = 0;
    double mean = 0;     // mean total variation distance of a sample to its own theory
    double level95 = 0;  // 95 % of the samples are this close or closer
    double kolmogorovMean = 0;  // the same for the Kolmogorov distance of the weight fractions
    double kolmogorov95 = 0;
    double kolmogorovSpread = 0;  // the standard deviation of the samples' Kolmogorov distances
};
constexpr int defaultNoiseDraws = 200;
NoiseFloor NoiseFloorOf(const std::vector<double>& pmf, long sampleSize, std::uint32_t seed,
                        int draws = defaultNoiseDraws);

struct DistanceReport {
    double distance = 0;    // total variation, a figure
    double kolmogorov = 0;  // the test's statistic
    NoiseFloor noise;
    bool withinNoise = false;  // kolmogorov <= noise.kolmogorov95
};
// The theory is tabulated to the larger of the histogram's end and the
// theory's SupportEnd. The sample size is the histogram's chain count.
DistanceReport CompareWithTheory(const std::vector<long>& counts, const Theory& theory, std::uint32_t seed,
                                 int draws = defaultNoiseDraws);

// The verdict of a comparison of `replicas` pooled replicas, in a few words:
// "beyond noise", "within noise", "cannot tell at this size" (within noise,
// and the test would not see the difference between laws; VerdictRules.hpp)
// or "no verdict (fewer than 8 replicas)".
std::string Verdict(const DistanceReport& report, long replicas);
// The smallest Kolmogorov distance the test sees 80 % of the time.
double Detectable(const DistanceReport& report);

// {"kolmogorov", "kolmogorov_noise_mean", "kolmogorov_95",
//  "kolmogorov_detectable", "total_variation", "noise_mean", "noise_95",
//  "noise_draws", "noise_sample_size", "noise_seed", "test", "verdict"}.
nlohmann::json DistanceJson(const DistanceReport& report, long replicas);
