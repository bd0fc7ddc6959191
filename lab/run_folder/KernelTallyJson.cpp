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
    for (double c : counts)
        if (!(c >= 0) || !std::isfinite(c)) throw std::runtime_error(std::string("kernel table ") + name + " holds " + std::to_string(c));
    return counts;
}

const char* const stepGrowthTables[] = {"exposure", "contacts", "bonds", "end_sizes", "start_sizes", "standing", "broken"};
const char* const chainGrowthTables[] = {"examined", "captures", "turns", "lengths"};

// The tables in the order of the names above, of a tally or a const one.
template <class Tally>
auto StepGrowthTable(Tally& t, int i) {
    decltype(&t.exposure) tables[] = {&t.exposure, &t.contacts, &t.bonds, &t.endSizes, &t.startSizes, &t.standing, &t.broken};
    return tables[i];
}

template <class Tally>
auto ChainGrowthTable(Tally& t, int i) {
    decltype(&t.examined) tables[] = {&t.examined, &t.captures, &t.turns, &t.lengths};
    return tables[i];
}

}  // namespace

nlohmann::json KernelTallyToJson(const KernelTally& t) {
    nlohmann::json j = {{"bins", t.bins}, {"passes", t.passes}};
    if (!t.examined.empty()) {
        for (int i = 0; i < 4; ++i) j[chainGrowthTables[i]] = NumbersToJson(*ChainGrowthTable(t, i));
        nlohmann::json free = nlohmann::json::array(), turns = nlohmann::json::array();
        for (std::size_t f = 0; f < t.waitingFree.size(); ++f)
            if (t.waitingFree[f] > 0) {
                free.push_back(f);
                turns.push_back(NumberToJson(t.waitingFree[f]));
            }
        j["initiators"] = {{"turns", NumberToJson(t.initiatorTurns)},  {"starts", NumberToJson(t.starts)},
                           {"start_examined", NumberToJson(t.startExamined)}, {"prob_bond", NumberToJson(t.probBond)},
                           {"waiting_free_beads", free}, {"waiting_turns", turns}};
        return j;
    }
    for (int i = 0; i < 7; ++i) j[stepGrowthTables[i]] = NumbersToJson(*StepGrowthTable(t, i));
    return j;
}

KernelTally KernelTallyFromJson(const nlohmann::json& j, int beads) {
    KernelTally t;
    t.bins = static_cast<int>(WholeNumberFromJson(j.at("bins"), "bins", 0, 64));
    t.passes = WholeNumberFromJson(j.at("passes"), "passes", 0, std::numeric_limits<long>::max());
    const std::size_t bins = static_cast<std::size_t>(t.bins);
    if (!j.contains("examined")) {
        for (int i = 0; i < 7; ++i) *StepGrowthTable(t, i) = CountsFromJson(j, stepGrowthTables[i], bins * bins);
        return t;
    }
    for (int i = 0; i < 4; ++i) *ChainGrowthTable(t, i) = CountsFromJson(j, chainGrowthTables[i], bins);
    const nlohmann::json& initiators = j.at("initiators");
    t.initiatorTurns = NumberFromJson(initiators.at("turns"));
    t.starts = NumberFromJson(initiators.at("starts"));
    t.startExamined = NumberFromJson(initiators.at("start_examined"));
    t.probBond = NumberFromJson(initiators.at("prob_bond"));
    const std::vector<long> free = WholeNumbersFromJson(initiators.at("waiting_free_beads"), "waiting_free_beads", 0, beads);
    const std::vector<double> turns = NumbersFromJson(initiators.at("waiting_turns"));
    if (turns.size() != free.size()) throw std::runtime_error("kernel table waiting_turns of the wrong size");
    t.waitingFree.assign(static_cast<std::size_t>(std::max(beads, 0)) + 1, 0);
    for (std::size_t k = 0; k < free.size(); ++k) t.waitingFree[static_cast<std::size_t>(free[k])] = turns[k];
    return t;
}
