/*
 * Suggests what a mistyped command-line word was meant to be, and tells when an option belongs to
 * the sibling program. NearestName strips the leading dashes from the word and from each
 * candidate, ranks them by EditDistance, and falls back to a prefix match only when nothing is
 * close enough. OtherProgramWith is separate: it looks the option up, dashes included, in a fixed
 * table of each program's own options.
 */
#include "lab/run/OptionHints.hpp"

#include <algorithm>
#include <numeric>

namespace {

std::string WithoutDashes(const std::string& name) {
    const std::size_t first = name.find_first_not_of('-');
    return first == std::string::npos ? "" : name.substr(first);
}

// The options each program adds for its model, beside those both take.
struct ModelOptions {
    const char* program;
    const char* model;
    std::vector<std::string> options;
};

const std::vector<ModelOptions>& EveryModelsOptions() {
    static const std::vector<ModelOptions> table = {
        {"chain_growth_lab", "chain growth", {"--initiators", "--termination", "--angles", "--max-angle"}},
        {"step_growth_lab", "step growth", {"--unbonding"}},
    };
    return table;
}

}  // namespace

std::size_t EditDistance(const std::string& a, const std::string& b) {
    // One row of the table at a time: row[j] is the distance from the first
    // i characters of a to the first j of b.
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const std::size_t substitution = diagonal + (a[i - 1] == b[j - 1] ? 0 : 1);
            // row[j] still holds the previous row's value here, while row[j - 1] is already this
            // row's; "cat" to "cut" keeps c and t at no cost and pays 1 for the substitution.
            row[j] = std::min({above + 1, row[j - 1] + 1, substitution});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string NearestName(const std::string& word, const std::vector<std::string>& candidates) {
    const std::string bare = WithoutDashes(word);
    if (bare.empty()) return "";
    const std::size_t allowed = bare.size() <= 3 ? 1 : 2;
    std::string nearest;
    // Starting one past the limit lets the strict comparison below both enforce the limit and keep
    // the first of equals.
    std::size_t best = allowed + 1;
    for (const std::string& candidate : candidates) {
        const std::size_t distance = EditDistance(bare, WithoutDashes(candidate));
        if (distance < best) {
            best = distance;
            nearest = candidate;
        }
    }
    if (!nearest.empty()) return nearest;
    std::vector<std::string> begun;
    for (const std::string& candidate : candidates)
        if (bare.size() >= 3 && WithoutDashes(candidate).rfind(bare, 0) == 0) begun.push_back(candidate);
    // A prefix shared by two candidates is ambiguous, so it suggests nothing.
    return begun.size() == 1 ? begun.front() : "";
}

OtherProgram OtherProgramWith(const std::string& program, const std::string& option) {
    const auto has = [&option](const ModelOptions& m) {
        return std::find(m.options.begin(), m.options.end(), option) != m.options.end();
    };
    // An option the program has itself gives an empty answer, even if another has it too.
    for (const ModelOptions& own : EveryModelsOptions())
        if (own.program == program && has(own)) return {};
    for (const ModelOptions& other : EveryModelsOptions())
        if (other.program != program && has(other)) return {other.program, other.model};
    return {};
}
