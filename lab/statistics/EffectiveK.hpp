#pragma once

#include <vector>

#include "lab/core/RateTally.hpp"

// k_eff by conversion: k times the box's reactions per searching end and
// pass over the well-mixed model's, at equal conversion, with its standard
// error from the replicas.
//
// Each side's rate in a bin is a ratio over its replicas, R = sum r_i / sum
// e_i (reactions r_i of replica i against its searching ends e_i); its
// standard error is the ratio estimator's,
//   se(R)^2 = n / (n - 1) sum (r_i - R e_i)^2 / (sum e_i)^2,
// over the n replicas with ends in the bin, and k_eff's relative standard
// error is the two sides' relative errors added in quadrature.

struct RateBin {
    double conversionLow = 0;
    double conversionHigh = 0;
    double boxEnds = 0, boxReactions = 0;
    double wellMixedEnds = 0, wellMixedReactions = 0;
    long boxReplicas = 0;  // box replicas with searching ends in the bin
    double kEff = 0;       // NaN where the bin is left out
    double kEffStandardError = 0;
    bool estimated = false;  // enough events on both sides
};

// A bin is estimated when each side counts at least this many ends...
constexpr double rateBinMinimumEnds = 100;
// ... the well-mixed side this many reactions, the box this many expected at
// the well-mixed rate (below, one reaction more or less moves the rate by
// more than a third), and two box replicas at least give a spread.
constexpr double rateBinMinimumReactions = 10;

// The bins that either side reached, in conversion order, from each box
// replica's tally and each well-mixed replica's.
std::vector<RateBin> EffectiveKBins(const std::vector<RateTally>& box, const std::vector<RateTally>& wellMixed,
                                    double k);
