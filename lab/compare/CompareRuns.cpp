/*
 * Compares two finished run folders of one program and reports how B differs from A. RunCompare
 * reads both folders, refuses a run of another program, and passes them to CompareFolders, which
 * builds one JSON object from the settings, the final figures and the test of the final
 * distributions. ComparisonText then makes the table from that JSON alone, so the file and the
 * table come from the same numbers. A key renamed where the JSON is built must be renamed in
 * ComparisonText too, since it reads most of them with at(), which throws on a missing key.
 */
#include "lab/compare/CompareRuns.hpp"

#include <cmath>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "lab/core/ExitStatus.hpp"
#include "lab/core/JsonNumbers.hpp"
#include "lab/core/LabVersion.hpp"
#include "lab/core/TextTable.hpp"
#include "lab/disk/AtomicFile.hpp"
#include "lab/disk/JsonText.hpp"
#include "lab/statistics/TwoRunDistance.hpp"
#include "lab/statistics/VerdictRules.hpp"

namespace {

// A table cell for a JSON value: null becomes "-", so a setting that one run lacks still fills its
// place in the "A / B" pair.
std::string Shown(const nlohmann::json& value) {
    if (value.is_number()) return TableNumber(value.get<double>());
    if (value.is_null()) return "-";
    return JsonText(value);
}

// Every setting whose value differs, "name A / B".
nlohmann::json SettingDifferences(const nlohmann::json& a, const nlohmann::json& b) {
    nlohmann::json differences = nlohmann::json::object();
    // A's settings are walked first. A key that B lacks reads as null there, so it is listed as
    // A's value against null.
    for (const auto& item : a.items()) {
        const nlohmann::json other = b.contains(item.key()) ? b.at(item.key()) : nlohmann::json();
        if (other != item.value()) differences[item.key()] = {{"a", item.value()}, {"b", other}};
    }
    // The first loop cannot see keys that only B has, so this one adds them, with null on A's
    // side.
    for (const auto& item : b.items())
        if (!a.contains(item.key())) differences[item.key()] = {{"a", nullptr}, {"b", item.value()}};
    return differences;
}

// One folder's side of the comparison: where it is and what it ran.
nlohmann::json SideRecord(const RunFolder& f) {
    // The replica count is the number of histograms read from the folder, not the count its
    // settings asked for. The defaults let a summary without a run id, version or completion mark
    // still be compared; without the mark it counts as incomplete.
    return nlohmann::json{{"folder", f.path},
                          {"run_id", f.summary.value("run_id", std::string())},
                          {"version", f.summary.value("version", std::string())},
                          {"sources", f.summary.at("sources")},
                          {"seed", f.summary.at("seed")},
                          {"replicas", f.finalHistograms.size()},
                          {"complete", f.summary.value("complete", false)}};
}

// Each final figure both runs have, in the order given: both means, their
// difference and the difference in its standard errors.
nlohmann::json FigureDifferences(const nlohmann::json& finalA, const nlohmann::json& finalB,
                                 const std::vector<std::string>& figureOrder) {
    nlohmann::json figures = nlohmann::json::array();
    for (const std::string& name : figureOrder) {
        // A figure missing from either summary is left out without a note, as is one that
        // figureOrder does not name.
        if (!finalA.contains(name) || !finalB.contains(name)) continue;
        const nlohmann::json& fa = finalA.at(name);
        const nlohmann::json& fb = finalB.at(name);
        const double meanA = NumberAtKey(fa, "mean"), seA = NumberAtKey(fa, "standard_error");
        const double meanB = NumberAtKey(fb, "mean"), seB = NumberAtKey(fb, "standard_error");
        const double difference = meanB - meanA;
        // The errors of the two runs add in squares: errors of 0.3 and 0.4 give 0.5, so means of
        // 10 and 11 differ by 1, which is 2 standard errors. The sign is kept, and is positive
        // when B is the larger.
        const double differenceSe = std::sqrt(seA * seA + seB * seB);
        // Equal means differ by 0 standard errors, even when both errors are 0.
        const double inSe = difference == 0 ? 0.0 : difference / differenceSe;
        figures.push_back({{"figure", name},
                           {"a_mean", NumberToJson(meanA)},
                           {"a_standard_error", NumberToJson(seA)},
                           {"b_mean", NumberToJson(meanB)},
                           {"b_standard_error", NumberToJson(seB)},
                           {"difference", NumberToJson(difference)},
                           {"difference_standard_error", NumberToJson(differenceSe)},
                           {"difference_in_standard_errors", NumberToJson(inSe)}});
    }
    return figures;
}

// The distance between the two runs' final distributions with its test.
nlohmann::json DistanceRecord(const TwoRunDistance& d) {
    // ComparisonText picks its wording from the verdict's text, by the start "no verdict" and the
    // whole string "beyond noise", so a change to those strings must be made there as well.
    return {{"test", "the Kolmogorov distance between the two runs' pooled weight-fraction CDFs, against "
                     "its 95 % level over random splits of both runs' replicas into groups of their "
                     "sizes; total variation of the number fractions as a figure"},
            {"kolmogorov", NumberToJson(d.kolmogorov)},
            {"kolmogorov_noise_mean", NumberToJson(d.kolmogorovNoiseMean)},
            {"kolmogorov_95", NumberToJson(d.kolmogorov95)},
            {"kolmogorov_detectable", NumberToJson(Detectable(d))},
            {"total_variation", d.distance},
            {"noise_mean", d.noiseMean},
            {"noise_95", d.noise95},
            {"noise_draws", d.draws},
            {"noise_seed", d.seed},
            {"noise_method", "random splits of both runs' replicas into groups of their sizes"},
            {"replicas", d.replicas},
            {"verdict", Verdict(d)}};
}

}  // namespace

// Takes the program name from A alone and does not check that B has the same one; RunCompare does
// that before the call. The summaries must hold the keys read here with at(), which ReadRunFolder
// has checked.
nlohmann::json CompareFolders(const RunFolder& a, const RunFolder& b, unsigned seed, int draws,
                              const std::vector<std::string>& figureOrder) {
    nlohmann::json out;
    out["program"] = a.summary.at("program");
    out["compare_version"] = labVersion;
    out["a"] = SideRecord(a);
    out["b"] = SideRecord(b);
    out["settings_differ"] = SettingDifferences(a.summary.at("settings"), b.summary.at("settings"));
    out["figures"] = FigureDifferences(a.summary.at("final"), b.summary.at("final"), figureOrder);
    // A distance that cannot be computed does not cost the rest of the comparison: the record
    // becomes null with the reason beside it, and the settings and figures stay.
    try {
        out["distance"] = DistanceRecord(CompareReplicaHistograms(a.finalHistograms, b.finalHistograms, seed, draws));
    } catch (const std::exception& e) {
        out["distance"] = nullptr;
        out["distance_reason"] = e.what();
    }
    return out;
}

std::string ComparisonText(const nlohmann::json& c) {
    std::ostringstream out;
    auto describe = [](const nlohmann::json& side) {
        return side.at("folder").get<std::string>() + " (seed " + JsonText(side.at("seed")) + ", " +
               JsonText(side.at("replicas")) + " replicas" + (side.at("complete").get<bool>() ? "" : ", INCOMPLETE") +
               ")";
    };
    out << c.at("program").get<std::string>() << " compare: A = " << describe(c.at("a")) << ", B = "
        << describe(c.at("b")) << "\n";
    if (c.at("settings_differ").empty()) {
        out << "  the same settings\n";
    } else {
        out << "  settings that differ (A / B):";
        for (const auto& item : c.at("settings_differ").items())
            out << " " << item.key() << " " << Shown(item.value().at("a")) << " / " << Shown(item.value().at("b"));
        out << "\n";
    }
    // The header fixes the order of the seven columns, and each row below must push its cells in
    // that same order.
    std::vector<std::vector<std::string>> cells = {{"figure", "A", "+/- se", "B", "+/- se", "B - A", "in se"}};
    for (const auto& f : c.at("figures"))
        cells.push_back({f.at("figure").get<std::string>(), Shown(f.at("a_mean")), Shown(f.at("a_standard_error")),
                         Shown(f.at("b_mean")), Shown(f.at("b_standard_error")), Shown(f.at("difference")),
                         Shown(f.at("difference_in_standard_errors"))});
    WriteTableRows(out, cells);
    const nlohmann::json& d = c.at("distance");
    // Null here means the test threw, and the last branch prints its reason instead.
    if (d.is_object()) {
        // The test, its level and its verdict; where it finds nothing, what
        // it would have seen; then total variation, a figure.
        const std::string verdict = d.at("verdict").get<std::string>();
        out << "  distance between the final distributions: Kolmogorov distance of the weight fractions "
            << Shown(d.at("kolmogorov")) << " (95 % level " << Shown(d.at("kolmogorov_95")) << " over "
            << JsonText(d.at("noise_draws")) << " random splits of both runs' replicas, seed "
            << JsonText(d.at("noise_seed")) << "): " << verdict;
        // rfind with position 0 matches only at the start, so this asks whether the verdict begins
        // with "no verdict", whatever follows it.
        if (verdict.rfind("no verdict", 0) == 0) {
            out << ": a verdict needs " << verdictMinimumReplicas << " or more replicas in each run";
        } else if (verdict != "beyond noise") {
            out << "; it would see a distance of " << Shown(d.at("kolmogorov_detectable")) << " or more";
        }
        out << "; total variation " << Shown(d.at("total_variation")) << " (95 % level " << Shown(d.at("noise_95"))
            << "), a figure\n";
    } else {
        out << "  no distance: " << c.value("distance_reason", std::string()) << "\n";
    }
    return out.str();
}

// The request must name two folders, since both are indexed directly. The status tells only
// whether the comparison could be made: runs that differ beyond noise still return 0.
int RunCompare(const LabModel& model, const CompareRequest& request) {
    const std::string program = model.programName;
    const std::vector<std::string>& dirs = request.dirs;
    try {
        const RunFolder a = ReadRunFolder(dirs[0]);
        const RunFolder b = ReadRunFolder(dirs[1]);
        for (const RunFolder* f : {&a, &b}) {
            // Each folder is checked against this program rather than against the other, so two
            // runs that share some other program are refused too.
            if (f->summary.at("program") != program) {
                std::cerr << program << " compare: " << f->path << " was written by "
                          << Shown(f->summary.at("program")) << "; compare runs of one program, with that program\n";
                return statusFailed;
            }
        }
        const nlohmann::json comparison = CompareFolders(a, b, request.seed, request.draws, model.figureNames);
        // The file is written before the table is printed, so a write that throws ends in the
        // catch below with the failed status and no table. The quiet option drops only the table;
        // errors are still printed.
        if (!request.out.empty()) WriteFileAtomically(request.out, JsonText(comparison, 2) + "\n");
        if (!request.quiet) std::cerr << ComparisonText(comparison);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << program << " compare: " << error.what() << "\n";
        return statusFailed;
    }
}
