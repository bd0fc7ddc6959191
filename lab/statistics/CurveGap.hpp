#pragma once

#include <cstdint>
#include <vector>

// The largest gap over a curve, and a level that holds for the whole curve.
//
// The gap at a sample is (box mean - well-mixed mean) / box standard error.
// Looking for the largest of 30 or 300 of them and comparing it with the
// level of one sample finds "beyond noise" in far more than 5 % of runs
// under the null (19 % at 30 samples, 73 % at 300). So the level here is the
// 95 % level of the largest |gap| over the same samples in each null draw:
// one subset of the well-mixed replicas, as many as the box's, taken at
// every sample (the first of a shuffled order that sampled it), against the
// other well-mixed replicas there. "Beyond noise" over the curve then means
// 5 % under the null, whatever the number of samples.

struct CurveGap {
    int sample = -1;  // of the largest |gap|, -1 when no sample has one
    double gap = 0;   // that gap, with its sign; NaN without one
    double level95 = 0;  // the curve-wide level; NaN when it cannot be drawn
    int samples = 0;     // the samples with a measurable gap
};

// box[s] and reference[s]: each replica's value at sample s, NaN where a
// replica has none (reference[s][w] is well-mixed replica w at sample s,
// the same w at every sample). A sample counts when the box has two values
// or more there with a spread, and the reference at least two more than the
// box; in a null draw, when the subset has a spread there, as the box's gap
// is measured only where it has one. `draws` null draws from a generator
// seeded with `seed`.
CurveGap LargestGapOverCurve(const std::vector<std::vector<double>>& box,
                             const std::vector<std::vector<double>>& reference, std::uint32_t seed, int draws = 200);
