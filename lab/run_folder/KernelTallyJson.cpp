/*
 * Converts a kernel tally to JSON and back, checking sizes and counts on the way in. Parallel
 * arrays of names and field pointers drive both directions, so a name and its field must stay at
 * the same index. Whether "examined" is present decides if a tally is read as chain growth or step
 * growth, just as a filled examined table decides it when writing. Tables by conversion stage are
 * stored sparsely, and both models pass through the same two stage functions.
 */
#include "lab/run_folder/KernelTallyJson.hpp"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "lab/core/JsonNumbers.hpp"

namespace {

std::vector<double> CountsFromJson(const nlohmann::json& json, const char* name, std::size_t size) {
    std::vector<double> counts = NumbersFromJson(json.at(name));
    if (counts.size() != size) throw std::runtime_error(std::string("kernel table ") + name + " of the wrong size");
    // Written as !(c >= 0) so that NaN, which fails every comparison, is refused along with
    // negative counts.
    for (double c : counts)
        if (!(c >= 0) || !std::isfinite(c)) throw std::runtime_error(std::string("kernel table ") + name + " holds " + std::to_string(c));
    return counts;
}

const char* const stepGrowthTables[] = {"exposure", "contacts", "bonds", "end_sizes", "start_sizes", "standing", "broken"};
const char* const chainGrowthTables[] = {"examined", "captures", "turns", "lengths"};

// The tables in the order of the names above, of a tally or a const one.
template <class Tally>
auto StepGrowthTable(Tally& t, int i) {
    // The decltype makes these pointers to const for a const tally, so one function serves both
    // the writer and the reader.
    decltype(&t.exposure) tables[] = {&t.exposure, &t.contacts, &t.bonds, &t.endSizes, &t.startSizes, &t.standing, &t.broken};
    return tables[i];
}

template <class Tally>
auto ChainGrowthTable(Tally& t, int i) {
    decltype(&t.examined) tables[] = {&t.examined, &t.captures, &t.turns, &t.lengths};
    return tables[i];
}

// A table by conversion stage, mostly zeros: its cells that hold a count and
// those counts.
nlohmann::json SparseToJson(const std::vector<double>& table) {
    // Two parallel arrays: a table {0, 3, 0, 5} becomes cells [1, 3] and counts [3, 5].
    nlohmann::json cells = nlohmann::json::array(), counts = nlohmann::json::array();
    for (std::size_t c = 0; c < table.size(); ++c)
        if (table[c] != 0) {
            cells.push_back(c);
            counts.push_back(NumberToJson(table[c]));
        }
    return {{"cells", cells}, {"counts", counts}};
}

std::vector<double> SparseFromJson(const nlohmann::json& json, const char* name, std::size_t size) {
    const nlohmann::json& table = json.at(name);
    // The bounds passed are the table's first and last index, since each cell is used below to
    // index a vector of that size.
    const std::vector<long> cells = WholeNumbersFromJson(table.at("cells"), name, 0, static_cast<long>(size) - 1);
    const std::vector<double> counts = NumbersFromJson(table.at("counts"));
    if (counts.size() != cells.size()) throw std::runtime_error(std::string("kernel table ") + name + " of the wrong size");
    // Cells not listed stay 0; if a cell is listed twice, the later count replaces the earlier
    // one.
    std::vector<double> values(size, 0);
    for (std::size_t k = 0; k < cells.size(); ++k) {
        if (!(counts[k] >= 0) || !std::isfinite(counts[k]))
            throw std::runtime_error(std::string("kernel table ") + name + " holds " + std::to_string(counts[k]));
        values[static_cast<std::size_t>(cells[k])] = counts[k];
    }
    return values;
}

// The order matters to StagesFromJson: the first two tables are step growth's and the last four
// chain growth's, and its list of sizes follows the same order.
const char* const stagedTables[] = {"stage_exposure", "stage_contacts", "stage_examined", "stage_captures",
                                    "initiator_pairs", "initiator_contacts"};

template <class Tally>
auto StagedTable(Tally& t, int i) {
    decltype(&t.stageExposure) tables[] = {&t.stageExposure, &t.stageContacts,  &t.stageExamined,
                                           &t.stageCaptures, &t.initiatorPairs, &t.initiatorContacts};
    return tables[i];
}

void StagesToJson(const KernelTally& t, nlohmann::json& j) {
    // Written even when it is 0; its presence is what makes the reader look for stage tables.
    j["stages"] = t.stages;
    for (int i = 0; i < 6; ++i)
        if (!StagedTable(t, i)->empty()) j[stagedTables[i]] = SparseToJson(*StagedTable(t, i));
    // The grown tables go out as a pair, decided by the exposure alone, and the reader likewise
    // expects the contacts wherever it finds the exposure.
    if (!t.grownExposure.empty()) {
        j["grown_exposure"] = SparseToJson(t.grownExposure);
        j["grown_contacts"] = SparseToJson(t.grownContacts);
    }
}

// A tally of the stages' tables, each of its size; none before they were kept.
void StagesFromJson(const nlohmann::json& j, KernelTally& t) {
    if (!j.contains("stages")) return;
    t.stages = static_cast<int>(WholeNumberFromJson(j.at("stages"), "stages", 0, 64));
    const std::size_t stages = static_cast<std::size_t>(t.stages), bins = static_cast<std::size_t>(t.bins);
    // With 4 stages and 10 bins the sizes are 400, 400, 40, 40, 4 and 4.
    const std::size_t sizes[] = {stages * bins * bins, stages * bins * bins, stages * bins, stages * bins, stages, stages};
    const bool chainGrowth = j.contains("examined");
    // Reads indices 2 to 5 for chain growth and 0 to 1 for step growth. A table that is absent
    // becomes zeros of its full size, so later code can index it.
    for (int i = chainGrowth ? 2 : 0; i < (chainGrowth ? 6 : 2); ++i)
        *StagedTable(t, i) = j.contains(stagedTables[i]) ? SparseFromJson(j, stagedTables[i], sizes[i])
                                                         : std::vector<double>(sizes[i], 0);
    if (!chainGrowth && j.contains("grown_exposure")) {
        t.grownExposure = SparseFromJson(j, "grown_exposure", sizes[0]);
        t.grownContacts = SparseFromJson(j, "grown_contacts", sizes[0]);
    }
}

}  // namespace

nlohmann::json KernelTallyToJson(const KernelTally& t) {
    nlohmann::json j = {{"bins", t.bins}, {"passes", t.passes}};
    // Only a chain growth tally fills this table, and the two branches write different keys; the
    // reader tests for the same key.
    if (!t.examined.empty()) {
        for (int i = 0; i < 4; ++i) j[chainGrowthTables[i]] = NumbersToJson(*ChainGrowthTable(t, i));
        nlohmann::json free = nlohmann::json::array(), turns = nlohmann::json::array();
        // Only free-bead counts that had turns are kept: turns of 7 at 2 free beads and 4 at 5
        // give [2, 5] and [7, 4].
        for (std::size_t f = 0; f < t.waitingFree.size(); ++f)
            if (t.waitingFree[f] > 0) {
                free.push_back(f);
                turns.push_back(NumberToJson(t.waitingFree[f]));
            }
        j["initiators"] = {{"turns", NumberToJson(t.initiatorTurns)},  {"starts", NumberToJson(t.starts)},
                           {"start_examined", NumberToJson(t.startExamined)}, {"prob_bond", NumberToJson(t.probBond)},
                           {"waiting_free_beads", free}, {"waiting_turns", turns}};
        StagesToJson(t, j);
        return j;
    }
    for (int i = 0; i < 7; ++i) j[stepGrowthTables[i]] = NumbersToJson(*StepGrowthTable(t, i));
    // Optional: the reader leaves both rejoin tables empty when the key is missing.
    if (!t.rejoinPairs.empty()) j["rejoin"] = {{"pairs", NumbersToJson(t.rejoinPairs)}, {"contacts", NumbersToJson(t.rejoinContacts)}};
    StagesToJson(t, j);
    return j;
}

KernelTally KernelTallyFromJson(const nlohmann::json& j, int beads) {
    KernelTally t;
    // The limit of 64 keeps a damaged file from asking for huge tables: bins * bins is at most
    // 4096.
    t.bins = static_cast<int>(WholeNumberFromJson(j.at("bins"), "bins", 0, 64));
    t.passes = WholeNumberFromJson(j.at("passes"), "passes", 0, std::numeric_limits<long>::max());
    const std::size_t bins = static_cast<std::size_t>(t.bins);
    if (!j.contains("examined")) {
        // Step growth tables hold one cell for each pair of bins, chain growth's below one for
        // each bin.
        for (int i = 0; i < 7; ++i) *StepGrowthTable(t, i) = CountsFromJson(j, stepGrowthTables[i], bins * bins);
        if (j.contains("rejoin")) {
            t.rejoinPairs = CountsFromJson(j.at("rejoin"), "pairs", static_cast<std::size_t>(rejoinLags));
            t.rejoinContacts = CountsFromJson(j.at("rejoin"), "contacts", static_cast<std::size_t>(rejoinLags));
        }
        StagesFromJson(j, t);
        return t;
    }
    for (int i = 0; i < 4; ++i) *ChainGrowthTable(t, i) = CountsFromJson(j, chainGrowthTables[i], bins);
    const nlohmann::json& initiators = j.at("initiators");
    t.initiatorTurns = NumberFromJson(initiators.at("turns"));
    t.starts = NumberFromJson(initiators.at("starts"));
    t.startExamined = NumberFromJson(initiators.at("start_examined"));
    t.probBond = NumberFromJson(initiators.at("prob_bond"));
    // The free beads serve as indices below, so they are bounded by the number of beads, which
    // comes from the caller and not from the file.
    const std::vector<long> free = WholeNumbersFromJson(initiators.at("waiting_free_beads"), "waiting_free_beads", 0, beads);
    const std::vector<double> turns = NumbersFromJson(initiators.at("waiting_turns"));
    // Must come before the loop below, which walks both arrays by one index.
    if (turns.size() != free.size()) throw std::runtime_error("kernel table waiting_turns of the wrong size");
    // One entry more than there are beads, since the free count runs from 0 to beads inclusive; a
    // negative number of beads is taken as 0.
    t.waitingFree.assign(static_cast<std::size_t>(std::max(beads, 0)) + 1, 0);
    for (std::size_t k = 0; k < free.size(); ++k) t.waitingFree[static_cast<std::size_t>(free[k])] = turns[k];
    StagesFromJson(j, t);
    return t;
}
