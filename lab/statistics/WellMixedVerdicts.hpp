#pragma once

#include <string>
#include <vector>

#include "lab/core/LabModel.hpp"
#include "lab/statistics/WellMixedComparison.hpp"

// Sentences a student can read, one a line, from a comparison with the
// well-mixed model: the main figures at the end and at their largest gap
// over the curve, the shapes at equal conversion, and the distributions,
// each with its test, its level, and what it would have seen where it finds
// nothing:
//
//   "xn at pass 3000: box 67.9 +/- 4.2, well-mixed 218 +/- 2: 35.7 standard
//    errors below (95 % level 2.2): the box reacts more slowly"
//   "pdi at equal conversion 0.985 (...): box 1.29 +/- 0.04, well-mixed
//    1.665 +/- 0.034: 8.5 standard errors below (95 % level 2.3): the box's
//    distribution is narrower"
//
// A shape figure at equal pass mixes the box's lag in conversion with its
// shape, so it is given as a figure without a verdict; the shape verdicts
// are those at equal conversion. Below verdictMinimumReplicas box replicas
// no line gives a verdict, and one line says how many it would need.
std::vector<std::string> WellMixedVerdicts(const LabModel& model, const WellMixedComparison& comparison);

// "9 standard errors below (95 % level 2.2): beyond noise", or "...: within
// noise; it would see a difference of 0.02 or more", "...: cannot tell at
// this size", "no verdict from 2 box replicas: ...", for one figure's gap
// against the level given.
std::string GapText(const FigureGap& gap);

// The distance test's sentence: "Kolmogorov distance of the weight
// fractions 0.27 (95 % level 0.21): beyond noise; total variation 0.62
// (noise 0.55, 95 % level 0.68)", with `verdict` false for a comparison that
// gives figures only.
std::string DistanceText(const DistributionGap& gap, bool verdict);
