#pragma once

#include <vector>

#include "lab/well_mixed/WellMixedRun.hpp"

// Reactions per searching end, pass by pass, gathered by the conversion at
// each pass's start: the rate that k_eff compares between the box and the
// well-mixed model at equal conversion.
struct RateTally {
    std::vector<double> ends;       // searching ends at the starts of the passes of each bin
    std::vector<double> reactions;  // their reactions in those passes

    // Adds the pass from `before` to `after`.
    void Add(const ReactionCount& before, const ReactionCount& after);
    // Adds another tally's sums.
    void Add(const RateTally& other);
};

// Conversion bins of width 1 / rateBins from 0; the last holds conversion 1.
constexpr int rateBins = 50;
int RateBinOf(double conversion);
