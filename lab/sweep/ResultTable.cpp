#include "lab/sweep/ResultTable.hpp"

#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "lab/core/JsonNumbers.hpp"
#include "lab/core/TextTable.hpp"
#include "lab/statistics/StudentT.hpp"
#include "lab/statistics/VerdictRules.hpp"

namespace {

const double noValue = std::nan("");

// Three significant digits, for the sentences.
std::string Plain(double value) {
    if (!std::isfinite(value)) return "n/a";
    std::ostringstream out;
    out.precision(3);
    out << value;
    return out.str();
}

// How the box differs, in words, by the table's figure.
struct Wording {
    const char* subject;  // "the box's chains are"
    const char* less;     // "shorter"
    const char* more;     // "longer"
};

Wording WordingOf(const std::string& key) {
    if (key == "conversion") return {"the box's conversion is", "lower", "higher"};
    if (key == "pdi") return {"the box's distribution is", "narrower", "broader"};
    return {"the box's chains are", "shorter", "longer"};  // X_n, X_w
}

// The well-mixed estimate and gap record of a figure, from the summary's
// well_mixed object: the PDI at equal conversion, the others at the end.
const nlohmann::json* WellMixedRecord(const nlohmann::json* wellMixed, const std::string& figure, bool shape) {
    if (!wellMixed || !wellMixed->is_object()) return nullptr;
    if (shape && wellMixed->contains("equal_conversion")) {
        const nlohmann::json& figures = wellMixed->at("equal_conversion").at("figures");
        if (figures.contains(figure)) return &figures.at(figure);
    }
    if (wellMixed->contains("final") && wellMixed->at("final").contains(figure))
        return &wellMixed->at("final").at(figure);
    return nullptr;
}

// "X_n: the box's chains are shorter than a well-mixed reactor's by 69 %
// (67.9 against 218), 35.6 standard errors, beyond the 95 % level of 2.89."
std::string WellMixedSentence(const std::string& label, const std::string& key, const nlohmann::json& record,
                              const std::string& when) {
    const double box = NumberAtKey(record.at("box"), "mean");
    const double mixed = NumberAtKey(record.at("well_mixed"), "mean");
    const double gap = NumberAtKey(record, "gap_in_box_se");
    const double level = NumberAtKey(record, "gap_level_95");
    const double boxSe = NumberAtKey(record.at("box"), "standard_error");
    const long replicas = static_cast<long>(NumberAtKey(record.at("box"), "count"));
    const Wording w = WordingOf(key);
    const std::string values = "(" + Plain(box) + " against " + Plain(mixed) + ")";
    switch (GapVerdict(gap, level, replicas)) {
        case VerdictKind::Beyond: {
            const double percent = std::fabs(box - mixed) / std::fabs(mixed) * 100;
            return label + ": " + when + w.subject + " " + (box < mixed ? w.less : w.more) + " than a well-mixed reactor's by " + Plain(percent) + " % " +
                   values + ", " + Plain(std::fabs(gap)) + " standard errors, beyond the 95 % level of " +
                   Plain(level) + ".";
        }
        case VerdictKind::Within:
            return label + ": " + when + "the box and a well-mixed reactor agree within noise " + values +
                   ", " + Plain(std::fabs(gap)) + " standard errors against a 95 % level of " + Plain(level) +
                   "; a difference of " + Plain(DetectableDifference(level, boxSe)) + " or more would show.";
        case VerdictKind::NotMeasured:
            return label + ": " + when + "no spread over the box's replicas to measure a gap in " + values + ".";
        case VerdictKind::TooFewReplicas:
        case VerdictKind::CannotTell: break;
    }
    return label + ": " + when + "cannot tell at this size " + values + ".";
}

// "PDI against the theory, Flory most-probable fitted to the box's X_n: 1.29
// against 1.98, 15.8 standard errors, beyond Student's 95 % level of 2.13 for
// 16 replicas." A fixed value against the mean of n replicas: Student's t
// with n - 1 degrees of freedom.
std::string LawSentence(const std::string& label, const std::string& key, const ResultRow& row, double law,
                        const std::string& lawName, bool fitted, long replicas) {
    if (fitted && key == "xn") return label + " against the theory: none to report, the law was fitted to it.";
    const double t = std::fabs(row.value - law) / row.standardError;
    const double level = StudentLevel95(replicas);
    std::string sentence = label + " against the theory, " + lawName + (fitted ? " fitted to the box's X_n" : "") +
                           ": " + Plain(row.value) + " against " + Plain(law) + ", ";
    if (!std::isfinite(t)) return sentence + "no spread over the replicas to measure it in.";
    sentence += Plain(t) + " standard errors, " + (t > level ? "beyond" : "within") + " Student's 95 % level of " +
                Plain(level) + " for " + std::to_string(replicas) + " replicas";
    if (t <= level)
        sentence += "; a difference of " + Plain((level + powerShift) * row.standardError) + " or more would show";
    return sentence + ".";
}

// The law the theory comparison names, if any, and whether its
// parameters were fitted to the box.
struct TableLaw {
    nlohmann::json law;
    bool hasLaw = false, fitted = false;
    std::string name;
};

TableLaw TableLawOf(const nlohmann::json& theory) {
    TableLaw t;
    t.law = theory.is_object() && theory.contains("law") ? theory.at("law") : nlohmann::json();
    t.hasLaw = t.law.is_object();
    t.fitted = theory.is_object() && theory.value("parameters_fitted_from_box", false);
    t.name = t.hasLaw ? t.law.value("law", std::string("law")) : "";
    return t;
}

// A row's figure: its key in the sentences, and its well-mixed record.
struct Shown {
    std::string key;
    const nlohmann::json* record;
};

// A row for each figure the model has (conversion, X_n, X_w, PDI, of the
// chains its theory describes), with the well-mixed model's and the law's
// values beside the box's.
std::vector<Shown> AddFigureRows(ResultTable& table, const LabModel& model, const LabSettings& settings,
                                 const Aggregate& aggregate, const TableLaw& law, const nlohmann::json* wellMixed) {
    const bool mixed = wellMixed && wellMixed->is_object();
    const bool subset = model.TheoryMinLength(settings) > 1;
    const std::string prefix = subset ? std::string(model.theoryPopulation) + "_" : "";
    const std::string population = subset ? std::string(", ") + model.theoryPopulation + " chains" : "";
    std::vector<Shown> shown;
    auto add = [&](const std::string& figure, const std::string& name, const std::string& key, const char* lawKey) {
        const int index = FigureIndex(aggregate, figure);
        if (index < 0) return;
        const Estimate& e = aggregate.finalFigures[static_cast<std::size_t>(index)];
        ResultRow row{name, e.mean, e.standardError, {}, {}};
        const nlohmann::json* record = WellMixedRecord(wellMixed, figure, key == "pdi");
        if (mixed) {
            row.references.push_back(record ? NumberAtKey(record->at("well_mixed"), "mean") : noValue);
            row.referenceErrors.push_back(record ? NumberAtKey(record->at("well_mixed"), "standard_error") : noValue);
        }
        row.references.push_back(lawKey && law.hasLaw ? NumberAtKey(law.law, lawKey) : noValue);
        row.referenceErrors.push_back(noValue);
        table.rows.push_back(row);
        shown.push_back(Shown{key, record});
    };
    if (!model.figureNames.empty()) add(model.figureNames.front(), "conversion", "conversion", nullptr);
    add(prefix + "xn", "X_n" + population, "xn", "xn");
    add(prefix + "xw", "X_w" + population, "xw", "xw");
    add(prefix + "pdi", "PDI" + population, "pdi", "pdi");
    return shown;
}

// Where the reactor without space misses the law's shape as well (its PDI
// at the same conversion, by more than its own 95 % level), the law's gap
// is no measure of space: the note that says so, or nothing.
std::string WithoutSpaceNote(const ResultRow& row, double lawValue) {
    const double mixedValue = row.references.front();
    const double mixedSe = row.referenceErrors.front();
    if (!std::isfinite(mixedValue) || !(std::fabs(mixedValue - lawValue) > 1.96 * mixedSe)) return "";
    return " A well-mixed reactor without space gives " + Plain(mixedValue) + " (" +
           Plain(std::fabs(mixedValue - lawValue) / mixedSe) +
           " of its standard errors from the law): the law is not reached without space either, "
           "and only the box's difference from the well-mixed reactor is what space does.";
}

// One sentence per figure: against the well-mixed reactor, then the law;
// below the replicas a verdict needs, the one line that says so.
void AddSentences(ResultTable& table, const std::vector<Shown>& shown, const Aggregate& aggregate, const TableLaw& law,
                  const nlohmann::json* wellMixed) {
    if (aggregate.replicas < verdictMinimumReplicas) {
        table.lines.push_back(TooFewReplicasText(aggregate.replicas));
        return;
    }
    const bool mixed = wellMixed && wellMixed->is_object();
    const std::string equal =
        mixed && wellMixed->contains("equal_conversion")
            ? "at the same conversion (" + Plain(NumberAtKey(wellMixed->at("equal_conversion"), "conversion")) + ") "
            : "";
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const ResultRow& row = table.rows[i];
        if (shown[i].record)
            table.lines.push_back(WellMixedSentence(row.name, shown[i].key, *shown[i].record,
                                                    shown[i].key == "pdi" ? equal : "at the same pass "));
        const double lawValue = row.references.back();
        if (!std::isfinite(lawValue)) continue;
        std::string sentence = LawSentence(row.name, shown[i].key, row, lawValue, law.name, law.fitted, aggregate.replicas);
        if (shown[i].key == "pdi" && mixed && shown[i].record) sentence += WithoutSpaceNote(row, lawValue);
        table.lines.push_back(sentence);
    }
}

// The final distribution against the theory, or why there is no theory.
void AddDistanceLine(ResultTable& table, const nlohmann::json& theory) {
    const nlohmann::json distance =
        theory.is_object() && theory.contains("distance") ? theory.at("distance") : nlohmann::json();
    if (distance.is_object()) {
        std::string line = "final distribution against the theory: Kolmogorov distance of the weight fractions " +
                           TableNumber(NumberAtKey(distance, "kolmogorov")) + " (95 % level " +
                           TableNumber(NumberAtKey(distance, "kolmogorov_95")) + "): " +
                           distance.value("verdict", std::string());
        if (distance.value("verdict", std::string()) != "beyond noise")
            line += "; it would see a distance of " + TableNumber(NumberAtKey(distance, "kolmogorov_detectable")) +
                    " or more";
        line += "; total variation " + TableNumber(NumberAtKey(distance, "total_variation")) + " (95 % level " +
                TableNumber(NumberAtKey(distance, "noise_95")) + ")";
        table.lines.push_back(line);
    } else if (theory.is_object() && theory.contains("reason") && theory.at("reason").is_string()) {
        table.lines.push_back("no theory: " + theory.at("reason").get<std::string>());
    }
}

}  // namespace

ResultTable HeadlineTable(const LabModel& model, const LabSettings& settings, const Aggregate& aggregate,
                          const nlohmann::json& theory, const nlohmann::json* wellMixed) {
    ResultTable table;
    table.title = std::string(model.programName) + ", " + std::to_string(aggregate.replicas) + " replica" +
                  (aggregate.replicas == 1 ? "" : "s") + (aggregate.complete ? "" : ", INCOMPLETE");
    const TableLaw law = TableLawOf(theory);
    if (wellMixed && wellMixed->is_object()) table.referenceNames.push_back("well-mixed");
    table.referenceNames.push_back(law.hasLaw ? "theory: " + law.name + (law.fitted ? " (fitted to the box)" : "")
                                              : "theory");
    const std::vector<Shown> shown = AddFigureRows(table, model, settings, aggregate, law, wellMixed);
    AddSentences(table, shown, aggregate, law, wellMixed);
    AddDistanceLine(table, theory);
    return table;
}

std::string ResultTableText(const ResultTable& table) {
    // A standard error column after a reference where some row has one.
    std::vector<bool> withErrors(table.referenceNames.size(), false);
    for (const ResultRow& row : table.rows)
        for (std::size_t i = 0; i < row.referenceErrors.size() && i < withErrors.size(); ++i)
            if (std::isfinite(row.referenceErrors[i])) withErrors[i] = true;
    std::vector<std::vector<std::string>> cells;
    std::vector<std::string> header = {"figure", "box", "+/- se"};
    for (std::size_t i = 0; i < table.referenceNames.size(); ++i) {
        header.push_back(table.referenceNames[i]);
        if (withErrors[i]) header.push_back("+/- se");
    }
    cells.push_back(header);
    for (const ResultRow& row : table.rows) {
        std::vector<std::string> line = {row.name, TableNumber(row.value), TableNumber(row.standardError)};
        for (std::size_t i = 0; i < table.referenceNames.size(); ++i) {
            line.push_back(TableNumber(i < row.references.size() ? row.references[i] : noValue));
            if (withErrors[i])
                line.push_back(TableNumber(i < row.referenceErrors.size() ? row.referenceErrors[i] : noValue));
        }
        cells.push_back(line);
    }
    std::ostringstream out;
    out << table.title << "\n";
    WriteTableRows(out, cells);
    for (const std::string& line : table.lines) out << "  " << line << "\n";
    return out.str();
}
