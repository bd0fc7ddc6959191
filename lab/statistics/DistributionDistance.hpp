#pragma once

// How far a measured chain-length histogram is from a theory, and whether
// that distance is more than the noise of a sample of the same size.
//
//   TotalVariationDistance  half the summed absolute difference of fractions
//   NoiseFloorOf            the same distance for samples drawn from the
//                           theory itself: mean and 95 % level
//   CompareWithTheory       both, and the verdict "within noise" when the
//                           measured distance is at most the 95 % level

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
    double mean = 0;     // mean distance of a sample to its own theory
    double level95 = 0;  // 95 % of the samples are this close or closer
};
constexpr int defaultNoiseDraws = 200;
NoiseFloor NoiseFloorOf(const std::vector<double>& pmf, long sampleSize, std::uint32_t seed,
                        int draws = defaultNoiseDraws);

struct DistanceReport {
    double distance = 0;
    NoiseFloor noise;
    bool withinNoise = false;  // distance <= noise.level95
};
// The theory is tabulated to the larger of the histogram's end and the
// theory's SupportEnd. The sample size is the histogram's chain count.
DistanceReport CompareWithTheory(const std::vector<long>& counts, const Theory& theory, std::uint32_t seed,
                                 int draws = defaultNoiseDraws);

// "within noise" or "beyond noise".
std::string Verdict(const DistanceReport& report);

// {"total_variation", "noise_mean", "noise_95", "noise_draws",
//  "noise_sample_size", "noise_seed", "verdict"}.
nlohmann::json DistanceJson(const DistanceReport& report);
