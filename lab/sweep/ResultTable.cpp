#include "lab/sweep/ResultTable.hpp"

#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "lab/core/JsonNumbers.hpp"
#include "lab/files/TextTable.hpp"

ResultTable HeadlineTable(const LabModel& model, const LabSettings& settings, const Aggregate& aggregate,
                          const nlohmann::json& theory) {
    ResultTable table;
    table.title = std::string(model.programName) + ", " + std::to_string(aggregate.replicas) + " replica" +
                  (aggregate.replicas == 1 ? "" : "s") + (aggregate.complete ? "" : ", INCOMPLETE");
    const nlohmann::json law = theory.is_object() && theory.contains("law") ? theory.at("law") : nlohmann::json();
    const bool hasLaw = law.is_object();
    table.referenceNames.push_back(hasLaw ? "theory: " + law.value("law", std::string("law")) : "theory");

    const bool subset = model.TheoryMinLength(settings) > 1;
    const std::string prefix = subset ? std::string(model.theoryPopulation) + "_" : "";
    const std::string population = subset ? std::string(", ") + model.theoryPopulation + " chains" : "";
    auto add = [&](const std::string& figure, const std::string& name, const char* lawKey) {
        const int index = FigureIndex(aggregate, figure);
        if (index < 0) return;
        const Estimate& e = aggregate.finalFigures[static_cast<std::size_t>(index)];
        table.rows.push_back(ResultRow{name, e.mean, e.standardError,
                                       {lawKey && hasLaw ? NumberAtKey(law, lawKey) : std::nan("")}});
    };
    if (!model.figureNames.empty()) add(model.figureNames.front(), "conversion", nullptr);
    add(prefix + "xn", "X_n" + population, "xn");
    add(prefix + "xw", "X_w" + population, "xw");
    add(prefix + "pdi", "PDI" + population, "pdi");

    const nlohmann::json distance =
        theory.is_object() && theory.contains("distance") ? theory.at("distance") : nlohmann::json();
    if (distance.is_object()) {
        table.lines.push_back("distance of the final distribution to the theory " +
                              TableNumber(NumberAtKey(distance, "total_variation")) + " (noise: 95 % of samples of the " +
                              "theory within " + TableNumber(NumberAtKey(distance, "noise_95")) + "): " +
                              distance.value("verdict", std::string()));
    } else if (theory.is_object() && theory.contains("reason") && theory.at("reason").is_string()) {
        table.lines.push_back("no theory: " + theory.at("reason").get<std::string>());
    }
    return table;
}

std::string ResultTableText(const ResultTable& table) {
    std::vector<std::vector<std::string>> cells;
    std::vector<std::string> header = {"figure", "box", "+/- se"};
    header.insert(header.end(), table.referenceNames.begin(), table.referenceNames.end());
    cells.push_back(header);
    for (const ResultRow& row : table.rows) {
        std::vector<std::string> line = {row.name, TableNumber(row.value), TableNumber(row.standardError)};
        for (std::size_t i = 0; i < table.referenceNames.size(); ++i)
            line.push_back(TableNumber(i < row.references.size() ? row.references[i] : std::nan("")));
        cells.push_back(line);
    }
    std::ostringstream out;
    out << table.title << "\n";
    WriteTableRows(out, cells);
    for (const std::string& line : table.lines) out << "  " << line << "\n";
    return out.str();
}
