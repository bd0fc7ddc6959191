/*
 * Turns a run's replica files into statistics and output files, first setting by setting, then
 * across the whole sweep. WriteRunOutputs drives this: it reads, aggregates, compares with theory
 * and writes each setting, and keeps the aggregates and comparisons in plan order.
 * WriteSweepOutputs and SweepCsv take those two lists and index them with the same position as the
 * plan's points and settings, so the lists must have equal length and order. The theory comparison
 * is loose JSON, and the small readers turn a missing part into NaN, an empty text or "none".
 */
#include "lab/core/SinglePrecision.hpp"
#include "lab/sweep/SweepOutputs.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "lab/core/JsonNumbers.hpp"
#include "lab/disk/AtomicFile.hpp"
#include "lab/disk/CsvFormat.hpp"
#include "lab/plots/Plots.hpp"
#include "lab/plots/KernelPlots.hpp"
#include "lab/plots/SettingPlots.hpp"
#include "lab/results/SettingFiles.hpp"
#include "lab/results/WellMixedComparisonFiles.hpp"
#include "lab/run_folder/ReplicaFile.hpp"
#include "lab/run_folder/WellMixedReplicaFile.hpp"
#include "lab/statistics/WellMixedComparison.hpp"
#include "lab/sweep/CompanionOutputs.hpp"

namespace fs = std::filesystem;

namespace {

// The name of the law a setting's theory comparison applies, or "none".
std::string LawNameOf(const nlohmann::json& theory) {
    if (!theory.is_object() || !theory.contains("law") || !theory.at("law").is_object()) return "none";
    // The default covers a law object that has no name of its own: it is shown as "law", which
    // keeps it apart from "none", where no law object exists.
    return theory.at("law").value("law", std::string("law"));
}

// The unit of a swept option or a figure, as an axis shows it after its
// name; empty for a pure number.
std::string UnitOf(const std::string& name) {
    static const std::pair<const char*, const char*> units[] = {
        {"beads", " (beads)"},
        {"box", " (box units, a bead's diameter is 2)"},
        {"energy", " (panel units)"},
        {"passes", " (reaction passes)"},
        {"until-conversion", " (fraction of beads)"},
        {"initiators", " (beads)"},
        {"termination", " (per ten thousand passes)"},
        {"max-angle", " (degrees)"},
        {"unbonding", " (panel units)"},
        {"monomer_conversion", " (fraction of monomers)"},
        {"xn", " (beads)"},
        {"xw", " (beads)"},
        {"longest", " (beads)"},
        {"shortest", " (beads)"},
        {"started_xn", " (beads)"},
        {"started_xw", " (beads)"},
        {"started_longest", " (beads)"},
        {"started_shortest", " (beads)"},
        {"waiting_fraction", " (fraction of initiators)"},
    };
    // The whole name must match, which is why the started_ figures have entries of their own. A
    // name not listed here gets no unit and is treated as a pure number.
    for (const auto& [key, unit] : units)
        if (name == key) return unit;
    return "";
}

// A number of the theory comparison's distance record, NaN when absent.
double DistanceNumber(const nlohmann::json& theory, const char* key) {
    if (!theory.is_object() || !theory.contains("distance")) return std::nan("");
    return NumberAtKey(theory.at("distance"), key);
}

// The verdict's text, or an empty one, which leaves its CSV cell blank. The type is tested before
// get, since asking the JSON library for a string from a null or a number throws.
std::string VerdictOf(const nlohmann::json& theory) {
    if (!theory.is_object() || !theory.contains("distance") || !theory.at("distance").is_object()) return "";
    const nlohmann::json& distance = theory.at("distance");
    return distance.contains("verdict") && distance.at("verdict").is_string() ? distance.at("verdict").get<std::string>()
                                                                               : "";
}

// With the well-mixed model, a replica's task is complete only with its
// well-mixed file beside it, as --resume counts it: a run stopped between
// the box's file and its companions' is not complete.
void CountTasksComplete(Aggregate& aggregate, const LabSettings& settings, const std::vector<ReplicaResult>& results,
                        const std::vector<WellMixedTaskResult>& tasks) {
    std::set<int> withTask;
    for (const WellMixedTaskResult& task : tasks) withTask.insert(task.boxReplica);
    long complete = 0;
    // Each term is 0 or 1. With 4 replicas wanted, 4 complete box files and well-mixed files for
    // replicas 0, 1 and 2, the sum is 3.
    for (const ReplicaResult& r : results) complete += r.complete && withTask.count(r.replica) > 0;
    aggregate.completeReplicas = complete;
    // This can only take completeness away: an aggregate already marked incomplete stays so, even
    // when the count reaches the number wanted.
    aggregate.complete = aggregate.complete && complete == settings.replicas;
}

}  // namespace

std::string SweepCsv(const LabModel& model, const SweepPlan& plan, const std::vector<Aggregate>& aggregates,
                     const std::vector<nlohmann::json>& theories) {
    std::ostringstream out;
    out << "setting";
    const std::vector<std::pair<std::string, std::string>> noOverrides;
    // The header takes its option names from the first point. That fits every row because
    // SweepGrid gives all points the same axes in the same order; a point with other overrides
    // would shift the columns after it.
    const auto& axes = plan.points.empty() ? noOverrides : plan.points.front().overrides;
    for (const auto& axis : axes) out << ',' << axis.first;
    out << ",replicas,replicas_complete,complete";
    for (const std::string& figure : model.figureNames) out << ',' << figure << "_mean," << figure << "_se";
    // The distribution's test beside its verdict (the Kolmogorov distance
    // of the weight fractions, its level and the distance it would see),
    // then total variation, a figure.
    out << ",kolmogorov,kolmogorov_95,kolmogorov_detectable,verdict,total_variation,total_variation_95,run_id\n";
    for (std::size_t p = 0; p < plan.points.size(); ++p) {
        const Aggregate& aggregate = aggregates[p];
        out << plan.points[p].FolderName();
        for (const auto& axis : plan.points[p].overrides) out << ',' << axis.second;
        out << ',' << aggregate.replicas << ',' << aggregate.completeReplicas << ','
            << (aggregate.complete ? "true" : "false");
        for (const std::string& figure : model.figureNames) {
            // A figure the aggregate does not hold has a negative index. It still writes its two
            // cells, as NaN, so that the later columns stay under their headings.
            const int f = FigureIndex(aggregate, figure);
            const Estimate estimate = f >= 0 ? aggregate.finalFigures[static_cast<std::size_t>(f)] : Estimate{};
            const double nan = std::numeric_limits<double>::quiet_NaN();
            // Clamped because a negative index converted to size_t would become a huge number. The
            // 0 used for a missing figure is never read, as both cells below then choose NaN.
            const std::size_t index = static_cast<std::size_t>(std::max(f, 0));
            out << ',' << CsvNumber(f >= 0 ? AsWritten(estimate.mean, index) : nan) << ','
                << CsvNumber(f >= 0 ? AsWritten(estimate.standardError, index) : nan);
        }
        const nlohmann::json& theory = theories[p];
        out << ',' << CsvNumber(DistanceNumber(theory, "kolmogorov")) << ','
            << CsvNumber(DistanceNumber(theory, "kolmogorov_95")) << ','
            << CsvNumber(DistanceNumber(theory, "kolmogorov_detectable")) << ',' << VerdictOf(theory) << ','
            << CsvNumber(DistanceNumber(theory, "total_variation")) << ','
            << CsvNumber(DistanceNumber(theory, "noise_95")) << ',' << SettingRunId(model, plan.settings[p]) << '\n';
    }
    return out.str();
}

double TheoryValueOf(const LabModel& model, const LabSettings& settings, const nlohmann::json& theory,
                     const std::string& figure) {
    const double none = std::numeric_limits<double>::quiet_NaN();
    std::string key = figure;
    const std::string population = std::string(model.theoryPopulation) + "_";
    // The model's population name is cut off to reach the law's own key: with the population
    // "started", the figure "started_xn" is looked up as "xn". The match counts only at the start
    // of the name. A plain "xn" goes to the branch below, and is refused when the law's shortest
    // chain is longer than 1.
    if (key.rfind(population, 0) == 0) {
        key = key.substr(population.size());
    } else if (model.TheoryMinLength(settings) > 1) {
        return none;  // the law does not describe the chains this figure counts
    }
    // Only these three keys are looked up, so any other figure gets no theory value even if the
    // comparison happens to hold a number under its name.
    if (key != "xn" && key != "xw" && key != "pdi") return none;
    // The law's figures stand in the comparison itself or in one object inside
    // it, "law" first. Other objects may hold the same key with a record of the
    // measured and theory values ("figures"), which is not a number.
    if (!theory.is_object()) return none;
    const auto numberIn = [&key](const nlohmann::json& object) {
        return object.is_object() && object.contains(key) && object.at(key).is_number();
    };
    if (numberIn(theory)) return theory.at(key).get<double>();
    if (theory.contains("law") && numberIn(theory.at("law"))) return theory.at("law").at(key).get<double>();
    // The last resort takes the first object inside the comparison that has a number under the
    // key. The JSON library keeps an object's keys sorted, so with several candidates the
    // alphabetically first one wins, whatever order they were added in.
    for (const auto& item : theory.items()) {
        if (numberIn(item.value())) return item.value().at(key).get<double>();
    }
    return none;
}

void WriteSweepOutputs(const LabModel& model, const SweepPlan& plan, const std::vector<Aggregate>& aggregates,
                       const std::vector<nlohmann::json>& theories) {
    WriteFileAtomically((fs::path(plan.dir) / sweepTableFile).string(), SweepCsv(model, plan, aggregates, theories));
    // A run that sweeps nothing has no option for the horizontal axis, so it gets the table but no
    // plots.
    if (plan.points.empty() || plan.points.front().overrides.empty()) return;
    const std::string xName = plan.points.front().overrides.front().first;
    for (const std::string& figure : plan.plotFigures) {
        // One series per combination of the other swept options, in the
        // order they first appear.
        std::vector<std::string> labels;
        // Keyed by the series label. A map sorts its keys as text, which would put "energy=10"
        // before "energy=5", so the plot is filled by walking labels, which keeps the grid's
        // order.
        std::map<std::string, PlotSeries> measured, theory, mixed;
        for (std::size_t p = 0; p < plan.points.size(); ++p) {
            const auto& overrides = plan.points[p].overrides;
            std::string label;
            // Starts at 1 because option 0 is the horizontal axis. For unbonding=50, energy=20,
            // passes=300 the label is "energy=20, passes=300"; with a single swept option it is
            // empty and all points share one series.
            for (std::size_t a = 1; a < overrides.size(); ++a) {
                label += (label.empty() ? "" : ", ") + overrides[a].first + "=" + overrides[a].second;
            }
            // Runs once per series, at its first point, so the law named in the legend is that of
            // the first setting. It comes before the figure is looked up, so a label is listed
            // even if its points are then skipped.
            if (measured.count(label) == 0) {
                labels.push_back(label);
                const std::string mean = "mean of " + std::to_string(plan.record.replicas) + " replicas";
                measured[label].label = label.empty() ? "measured, " + mean : "measured, " + label + ", " + mean;
                const std::string law = LawNameOf(theories[p]);
                theory[label].label = "theory: " + law + (label.empty() ? "" : ", " + label);
                mixed[label].label = "well-mixed model, " + (label.empty() ? std::string() : label + ", ") + "mean of its replicas";
            }
            const double x = std::strtod(overrides.front().second.c_str(), nullptr);
            const int f = FigureIndex(aggregates[p], figure);
            // Skips the point in all three series, the theory's included, so the x, y and error
            // lists of a series keep equal lengths.
            if (f < 0) continue;
            const Estimate& estimate = aggregates[p].finalFigures[static_cast<std::size_t>(f)];
            measured[label].x.push_back(x);
            measured[label].y.push_back(estimate.mean);
            measured[label].error.push_back(estimate.standardError);
            // The well-mixed estimates use the same index as the measured figures. The bound check
            // covers a setting that has none, or fewer than the figure's index needs.
            if (static_cast<std::size_t>(f) < aggregates[p].wellMixedFinal.size()) {
                const Estimate& m = aggregates[p].wellMixedFinal[static_cast<std::size_t>(f)];
                mixed[label].x.push_back(x);
                mixed[label].y.push_back(m.mean);
                mixed[label].error.push_back(m.standardError);
            }
            const double value = TheoryValueOf(model, plan.settings[p], theories[p], figure);
            // NaN means that no law gives this figure here. The point is left out, so a theory
            // series may have fewer points than the measured one.
            if (std::isfinite(value)) {
                theory[label].x.push_back(x);
                theory[label].y.push_back(value);
            }
        }
        Plot plot;
        plot.title = figure + " at the end against " + xName;
        plot.xLabel = xName + UnitOf(xName);
        plot.yLabel = figure + UnitOf(figure) + ", mean +/- one standard error";
        std::vector<std::string> swept;
        for (const auto& axis : plan.points.front().overrides) swept.push_back(axis.first);
        plot.note = SettingsNote(model, plan.settings.front(), plan.record.replicas, true, swept);
        for (const std::string& label : labels) {
            plot.measured.push_back(measured[label]);
            // The measured series is always added, but the other two only when they have a point,
            // which keeps empty entries out of the plot.
            if (!mixed[label].x.empty()) plot.measured.push_back(mixed[label]);
            if (theory[label].x.size() >= 1) plot.theory.push_back(theory[label]);
        }
        // The first setting speaks for the whole sweep here, since the settings are parsed from
        // the same arguments and differ only in the swept options.
        for (const std::string& format : plan.settings.front().plots) {
            WriteSweepPlot(plot, (fs::path(plan.dir) / ("sweep-" + figure + "." + format)).string());
        }
    }
}

// Nothing is caught here: an exception at one setting leaves the files of the earlier settings in
// place and the sweep's own table and plots unwritten. RunSweep handles it, and tells a requested
// stop from a failure.
RunCount WriteRunOutputs(const LabModel& model, const SweepPlan& plan) {
    std::vector<Aggregate> aggregates;
    std::vector<nlohmann::json> theories;
    RunCount count;
    for (std::size_t p = 0; p < plan.points.size(); ++p) {
        const LabSettings& settings = plan.settings[p];
        fs::create_directories(plan.dirs[p]);
        const std::vector<ReplicaResult> results = ReadReplicaFiles(plan.dirs[p], ReplicaIdentity(model, settings));
        Aggregate aggregate = AggregateReplicas(model, settings, results);
        CompanionOutputs companions;
        if (settings.wellMixed) {
            const std::vector<WellMixedTaskResult> tasks = ReadWellMixedReplicaFiles(plan.dirs[p], model, settings);
            // Must come before the files are written and the replicas are added up below, so that
            // both use the stricter count.
            CountTasksComplete(aggregate, settings, results, tasks);
            companions = WriteCompanionOutputs(plan.dirs[p], plan.record.folders[p], model, settings, results, tasks,
                                               aggregate);
            if (!settings.quiet)
                for (const std::string& line : companions.lines) std::cerr << line << "\n";
        }
        WriteSettingFiles(plan.dirs[p], model, settings, results, aggregate,
                          settings.wellMixed ? &companions.sections : nullptr);
        // value() needs a JSON object and throws on null, so sections has to be an object even
        // when the well-mixed model is off. A missing key then gives the null that
        // PrintResultTables tests for.
        count.wellMixed.push_back(companions.sections.value("well_mixed", nlohmann::json()));
        // A copy, taken after the steps above have finished with the aggregate. A later change to
        // the local one would not reach the theory comparison, the sweep's files or the caller.
        aggregates.push_back(aggregate);
        theories.push_back(model.CompareWithTheory(settings, aggregates.back()));
        WriteSettingPlots(plan.dirs[p], model, settings, results, aggregate, theories.back(),
                          settings.wellMixed ? &companions.wellMixed : nullptr,
                          companions.kernelModelRan ? &companions.kernelModel : nullptr);
        if (settings.wellMixed) WriteKernelPlot(plan.dirs[p], model, settings, companions.kernel);
        // Summed over the settings: 3 settings of 4 replicas want 12. RunSweep reports the run as
        // stopped when fewer are complete, even if no worker failed.
        count.complete += aggregates.back().completeReplicas;
        count.wanted += settings.replicas;
        for (const SnapshotEstimate& snapshot : aggregate.snapshots) {
            const std::string note = SnapshotNote(snapshot, aggregate);
            const std::string& folder = plan.record.folders[p];
            if (!note.empty()) count.notes.push_back(folder.empty() ? note : folder + ": " + note);
        }
    }
    // Has to run before the moves below, which empty both lists into the result.
    if (!plan.record.sweep.empty()) WriteSweepOutputs(model, plan, aggregates, theories);
    count.aggregates = std::move(aggregates);
    count.theories = std::move(theories);
    return count;
}
