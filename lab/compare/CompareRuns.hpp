#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "lab/compare/RunFolder.hpp"
#include "lab/core/LabModel.hpp"
#include "lab/statistics/TwoRunDistance.hpp"

// `PROGRAM compare DIR_A DIR_B`: two runs of one program (or a run and a
// sweep's setting folder) side by side. For each final figure both means with
// their standard errors, the difference B - A and that difference in
// standard errors of the difference, sqrt(se_A^2 + se_B^2); the settings
// that differ; and the test of the two final distributions (TwoRunDistance.hpp):
// the Kolmogorov distance of their weight fractions against its 95 % level
// from random splits of the replicas, the distance it would see where it
// finds nothing, and its verdict, with total variation beside it as a figure. The table goes to stderr, and
// with --out FILE the same as JSON to FILE. Returns the exit status: 1 when a
// folder cannot be read or the two come from different programs.
struct CompareRequest {
    std::vector<std::string> dirs;  // A, then B
    std::string out;                // the JSON file; empty for none
    unsigned seed = 1;              // of the random splits
    int draws = defaultSplitDraws;  // random splits for the noise
    bool quiet = false;
};
int RunCompare(const LabModel& model, const CompareRequest& request);

// The comparison of two folders as the JSON --out writes: the final figures
// in `figureOrder` (the model's order) that both summaries hold. `seed` and
// `draws` are the permutation floor's.
nlohmann::json CompareFolders(const RunFolder& a, const RunFolder& b, unsigned seed, int draws,
                              const std::vector<std::string>& figureOrder);

// The comparison as the table on stderr.
std::string ComparisonText(const nlohmann::json& comparison);
