#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "lab/compare/RunFolder.hpp"
#include "lab/core/LabModel.hpp"

// `PROGRAM compare DIR_A DIR_B`: two runs of one program (or a run and a
// sweep's setting folder) side by side. For each final figure both means with
// their standard errors, the difference B - A and that difference in
// standard errors of the difference, sqrt(se_A^2 + se_B^2); the settings
// that differ; and the distance between the two final distributions with its
// permutation noise floor (TwoRunDistance.hpp). The table goes to stderr, and
// with --out FILE the same as JSON to FILE. `args` are the arguments after
// "compare". Returns the exit status: 2 for a usage error, 1 when a folder
// cannot be read or the two come from different programs.
int RunCompare(const LabModel& model, const std::vector<std::string>& args);

// The comparison of two folders as the JSON --out writes: the final figures
// in `figureOrder` (the model's order) that both summaries hold. `seed` and
// `draws` are the permutation floor's.
nlohmann::json CompareFolders(const RunFolder& a, const RunFolder& b, unsigned seed, int draws,
                              const std::vector<std::string>& figureOrder);

// The comparison as the table on stderr.
std::string ComparisonText(const nlohmann::json& comparison);
