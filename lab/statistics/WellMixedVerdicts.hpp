#pragma once

#include <string>
#include <vector>

#include "lab/core/LabModel.hpp"
#include "lab/statistics/WellMixedComparison.hpp"

// Sentences a student can read, one a line, from a comparison with the
// well-mixed model: the main figures at the end and at their largest gap,
// and what the final distribution can and cannot tell.
//
//   "xn at pass 3000: box 67.9 +/- 2.1, well-mixed 186 +/- 3: 15 standard
//    errors below (95 % level 3.1): the box reacts more slowly"

// Where the noise floor of a distance between distributions is above this,
// the distance cannot tell one law from another: the laws compared here
// differ by less than that.
constexpr double distinguishableNoise = 0.3;

std::vector<std::string> WellMixedVerdicts(const LabModel& model, const WellMixedComparison& comparison);

// "within noise", "N standard errors above" or "below", for one figure.
std::string GapText(const FigureGap& gap);
