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
//
// Samples differ in how wide their null spread is: early in a run, when few
// replicas have moved, a gap's null distribution has long tails, and the
// largest raw gap over the curve would come from them, leaving the test
// little power elsewhere. So each sample's gap is taken against a scale of
// its own (its one-sample 95 % level, from other draws): the statistic is
// the largest |gap| / scale over the curve, and its level the 95 % level of
// the same largest ratio in each null draw. The scales are fixed by the
// well-mixed replicas alone, so the level holds as it would for raw gaps;
// a sample's curve-wide level, in its own gap's units, is the ratio's level
// times its scale.

struct CurveGap {
    int sample = -1;  // of the largest |gap| / scale, -1 when no sample has one
    double gap = 0;   // that sample's gap, with its sign; NaN without one
    double scale = 1;         // that sample's scale
    double ratioLevel95 = 0;  // the curve-wide level of |gap| / scale; NaN when it cannot be drawn
    double level95 = 0;       // the same in that sample's gap units: ratioLevel95 x scale
    int samples = 0;          // the samples with a measurable gap and scale
};

// box[s] and reference[s]: each replica's value at sample s, NaN where a
// replica has none (reference[s][w] is well-mixed replica w at sample s,
// the same w at every sample). A sample counts when the box has two values
// or more there with a spread, and the reference at least two more than the
// box, and `scale` (by sample; empty: 1 at every sample) is finite and above
// 0 there; in a null draw, when the subset has a spread there, as the box's
// gap is measured only where it has one. `draws` null draws from a
// generator seeded with `seed`.
CurveGap LargestGapOverCurve(const std::vector<std::vector<double>>& box,
                             const std::vector<std::vector<double>>& reference, const std::vector<double>& scale,
                             std::uint32_t seed, int draws = 200);
