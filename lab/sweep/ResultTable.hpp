#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"
#include "lab/statistics/Aggregation.hpp"

// The short table the end of a run prints on stderr: each headline figure
// measured in the box, with its standard error, beside its reference values
// (the well-mixed model's with its standard error, the law's), then one plain
// sentence per figure that says how the box differs from each and whether
// that is beyond noise. Plain rows, so that a column is added by adding a
// name and a value to each row.
struct ResultRow {
    std::string name;                     // "X_n, started chains"
    double value = 0;                     // the box's mean over the replicas; NaN if none
    double standardError = 0;             // NaN if fewer than two replicas
    std::vector<double> references;       // one per ResultTable::referenceNames; NaN where none applies
    std::vector<double> referenceErrors;  // their standard errors, or empty; a column is shown where one is finite
};

struct ResultTable {
    std::string title;                        // "chain_growth_lab, 8 replicas"
    std::vector<std::string> referenceNames;  // "well-mixed", "theory: Poisson"
    std::vector<ResultRow> rows;
    std::vector<std::string> lines;  // said under the table: the sentences, the distance to the theory and its verdict
};

// The headline figures of a setting: the conversion, and X_n, X_w and PDI of
// the chains the theory describes, beside the well-mixed model's (`wellMixed`
// is the summary's well_mixed object, or null without it; its PDI is the one
// at equal conversion) and the theory's values (a law fitted to the box says
// so in its column's name); then a sentence per figure, and the distance of
// the final distribution to the law with its level and verdict.
ResultTable HeadlineTable(const LabModel& model, const LabSettings& settings, const Aggregate& aggregate,
                          const nlohmann::json& theory, const nlohmann::json* wellMixed = nullptr);

// The table as text, its columns aligned, each number to 4 significant digits
// ("-" where there is none); every line ends with a newline.
std::string ResultTableText(const ResultTable& table);
