/*
 * Turns the replicas' results and their aggregate into a setting's files: the series by replica,
 * the chain length distribution, one distribution for each snapshot, and the summary. A snapshot
 * is first recast by AggregateAtSnapshot as an Aggregate of its own, so the same distribution and
 * theory code serves both the end of the run and the snapshots. The CSV rows and the summary carry
 * one run_id, taken from the run's identity alone. WriteSettingFiles builds the texts and writes
 * each file atomically.
 */
#include "lab/results/SettingFiles.hpp"

#include <cmath>
#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "lab/core/JsonNumbers.hpp"
#include "lab/core/LabVersion.hpp"
#include "lab/core/SinglePrecision.hpp"
#include "lab/disk/AtomicFile.hpp"
#include "lab/disk/CsvFormat.hpp"
#include "lab/disk/JsonText.hpp"
#include "lab/run_folder/ReplicaFile.hpp"
#include "lab/run_folder/RunFolderNames.hpp"
#include "lab/run_folder/RunId.hpp"

namespace fs = std::filesystem;

std::string SettingRunId(const LabModel& model, const LabSettings& settings) {
    return RunId(RunIdentity(model, settings));
}

nlohmann::json EstimateJson(const Estimate& e) {
    return {{"mean", NumberToJson(e.mean)}, {"standard_error", NumberToJson(e.standardError)}, {"count", e.count}};
}

// Passes the mean and the standard error through AsWritten, which is told the figure's index
// because not all figures are written with the same precision. The count is left as it is.
nlohmann::json EstimateJson(const Estimate& e, std::size_t figure) {
    return EstimateJson(Estimate{AsWritten(e.mean, figure), AsWritten(e.standardError, figure), e.count});
}

// Builds an aggregate that looks as if the run had ended at the snapshot, for DistributionCsv and
// CompareWithTheory. Only the figures listed in `reached` are known there.
Aggregate AggregateAtSnapshot(const LabModel& model, const LabSettings& settings, const Aggregate& aggregate,
                              const SnapshotEstimate& snapshot) {
    Aggregate a;
    a.figureNames = aggregate.figureNames;
    a.finalFigures.assign(aggregate.figureNames.size(), Estimate{});
    // NaN first, so that a figure the snapshot doesn't record reads as unknown; the zeros of a
    // fresh Estimate could pass for a measurement.
    for (Estimate& e : a.finalFigures) e.mean = e.standardError = std::nan("");
    // The theory's figures as the replicas that reached the snapshot had
    // them there: the conversion, and X_n, X_w and PDI of the theory's chains.
    const std::string prefix =
        model.TheoryMinLength(settings) > 1 ? std::string(model.theoryPopulation) + "_" : std::string();
    // The conversion goes to the first figure, whatever its name. The condition keeps front() from
    // being called on an empty list, which would be undefined. With a theory over a subset of the
    // chains, the other names carry the population's name, as in "<population>_xn".
    const std::pair<std::string, const Estimate*> reached[] = {{a.figureNames.empty() ? "" : a.figureNames.front(),
                                                                &snapshot.conversion},
                                                               {prefix + "xn", &snapshot.xn},
                                                               {prefix + "xw", &snapshot.xw},
                                                               {prefix + "pdi", &snapshot.pdi}};
    for (const auto& [name, estimate] : reached) {
        // A negative index means that the model has no figure of that name; the value is then
        // dropped.
        const int index = FigureIndex(a, name);
        if (index >= 0) a.finalFigures[static_cast<size_t>(index)] = *estimate;
    }
    a.finalDistribution = snapshot.distribution;
    a.finalTheoryChains = snapshot.theoryChains;
    a.pooledTheoryCounts = snapshot.pooledTheoryCounts;
    // The replica count is that of the snapshot's distribution, while the two lines below keep the
    // whole run's state of completion.
    a.replicas = snapshot.distribution.replicas;
    a.completeReplicas = aggregate.completeReplicas;
    a.complete = aggregate.complete;
    return a;
}

// Empty when every replica reached the snapshot. With 3 of 8 the note ends "was reached by 3 of 8
// replicas, and its figures are theirs", a warning that the means come from a part of the run.
std::string SnapshotNote(const SnapshotEstimate& snapshot, const Aggregate& aggregate) {
    if (snapshot.pass.count >= aggregate.replicas) return "";
    std::ostringstream note;
    note << "the snapshot at conversion " << CsvNumber(snapshot.target) << " was reached by ";
    if (snapshot.pass.count == 0) {
        note << "no replica of " << aggregate.replicas << "; " << SnapshotFileName(snapshot.target)
             << " holds its header only";
    } else {
        note << snapshot.pass.count << " of " << aggregate.replicas << " replicas, and its figures are theirs";
    }
    return note.str();
}

std::string SeriesCsv(const LabModel& model, const LabSettings& settings, const std::vector<ReplicaResult>& results) {
    const std::string runId = SettingRunId(model, settings);
    std::ostringstream out;
    out << "replica,pass";
    for (const std::string& name : model.figureNames) out << ',' << name;
    out << ",running,run_id\n";
    const std::vector<long> passes = SamplePasses(results, settings);
    // Shared by measured and carried rows, so both have the same format. The pass is a separate
    // argument because a carried row shows a later pass than the sample it repeats.
    auto row = [&](const ReplicaResult& r, long pass, const Sample& s, bool running) {
        out << r.replica << ',' << pass;
        for (std::size_t f = 0; f < s.figures.size(); ++f)
            out << ',' << (IsSinglePrecisionFigure(f) ? FloatText(s.figures[f]) : CsvNumber(s.figures[f]));
        out << ',' << (running ? 1 : 0) << ',' << runId << '\n';
    };
    for (const ReplicaResult& r : results) {
        for (const Sample& s : r.samples) row(r, s.pass, s, true);
        // Past a replica's end at --until-conversion: its last value, as
        // the series' means take it.
        if (!CarriedForward(r, settings)) continue;
        // If a replica's last sample is at pass 50 and the passes are 40, 50, 60 and 70, it gets
        // rows for 60 and 70 that repeat the sample of pass 50 with running = 0. back() needs at
        // least one sample, so CarriedForward must be false for a replica without any.
        for (const long pass : passes)
            if (pass > r.samples.back().pass) row(r, pass, r.samples.back(), false);
    }
    return out.str();
}

// Serves the final distribution and, through AggregateAtSnapshot, each snapshot. Without rows the
// text is the header alone, which is what SnapshotNote announces for a snapshot no replica
// reached.
std::string DistributionCsv(const LabModel& model, const LabSettings& settings, const Aggregate& aggregate) {
    const DistributionEstimate& all = aggregate.finalDistribution;
    const DistributionEstimate& chosen = aggregate.finalTheoryChains;
    // Takes the last row as the longest length, so the rows must be sorted by length.
    const int maxLength = all.rows.empty() ? 0 : all.rows.back().length;
    const std::vector<double> theory = model.TheoryNumberFractions(settings, aggregate, maxLength);
    // With a theory over a subset of the chains (chain growth: the started
    // ones), their own fractions stand beside those of all chains.
    const int minLength = model.TheoryMinLength(settings);
    const bool subset = minLength > 1;
    const std::string runId = SettingRunId(model, settings);
    std::ostringstream out;
    out << "length,count_mean,count_se,number_fraction_mean,number_fraction_se,weight_fraction_mean,"
           "weight_fraction_se";
    if (subset)
        for (const char* column :
             {"number_fraction_mean", "number_fraction_se", "weight_fraction_mean", "weight_fraction_se"})
            out << ',' << model.theoryPopulation << '_' << column;
    out << ",theory_number_fraction,replicas,run_id\n";
    for (size_t i = 0; i < all.rows.size(); ++i) {
        const DistributionRow& row = all.rows[i];
        out << row.length << ',' << CsvNumber(row.count.mean) << ',' << CsvNumber(row.count.standardError) << ','
            << CsvNumber(row.numberFraction.mean) << ',' << CsvNumber(row.numberFraction.standardError) << ','
            << CsvNumber(row.weightFraction.mean) << ',' << CsvNumber(row.weightFraction.standardError);
        if (subset) {
            // Both tables run over lengths 1..maxLength of the same histograms.
            const DistributionRow* c = i < chosen.rows.size() ? &chosen.rows[i] : nullptr;
            // Lengths below the theory's minimum are not part of the subset. Their four fields
            // stay blank, which a reader can tell from a measured 0, but the commas are still
            // written so that the later columns keep their place.
            const bool in = c && row.length >= minLength;
            out << ',' << (in ? CsvNumber(c->numberFraction.mean) : "") << ','
                << (in ? CsvNumber(c->numberFraction.standardError) : "") << ','
                << (in ? CsvNumber(c->weightFraction.mean) : "") << ','
                << (in ? CsvNumber(c->weightFraction.standardError) : "");
        }
        out << ',';
        // theory is indexed by the length itself and not by the row: a vector of 5 entries reaches
        // length 4, and longer chains get a blank field.
        if (static_cast<size_t>(row.length) < theory.size()) out << CsvNumber(theory[static_cast<size_t>(row.length)]);
        out << ',' << all.replicas << ',' << runId << '\n';
    }
    return out.str();
}

nlohmann::json SummaryJson(const LabModel& model, const LabSettings& settings, const Aggregate& aggregate) {
    nlohmann::json j = RunIdentity(model, settings);
    // Must be taken while j still holds the identity alone. Any key added before this line would
    // change the id, and it would no longer match the one SettingRunId gives the CSV rows.
    const std::string runId = RunId(j);
    j["run_id"] = runId;
    // For people: the version the run was made with. Its identity, and so
    // its run_id, holds the sources instead.
    j["version"] = labVersion;
    j["replicas_done"] = aggregate.replicas;
    j["replicas_complete"] = aggregate.completeReplicas;
    j["complete"] = aggregate.complete;
    nlohmann::json finals;
    // The index goes along so that each final value is rounded as that figure is written.
    for (size_t f = 0; f < aggregate.figureNames.size(); ++f)
        finals[aggregate.figureNames[f]] = EstimateJson(aggregate.finalFigures[f], f);
    j["final"] = finals;
    nlohmann::json snapshots = nlohmann::json::array();
    for (const SnapshotEstimate& s : aggregate.snapshots) {
        // The theory is compared with the values the replicas had at the snapshot, not with those
        // at the end of the run.
        const Aggregate then = AggregateAtSnapshot(model, settings, aggregate, s);
        const std::string note = SnapshotNote(s, aggregate);
        // The conversion is rounded as figure 0, the place AggregateAtSnapshot also gives it; the
        // other estimates are written unrounded. An empty note becomes null.
        snapshots.push_back({{"target", s.target},
                             {"file", SnapshotFileName(s.target)},
                             {"replicas_reached", s.pass.count},
                             {"note", note.empty() ? nlohmann::json(nullptr) : nlohmann::json(note)},
                             {"pass", EstimateJson(s.pass)},
                             {"conversion", EstimateJson(s.conversion, 0)},
                             {"xn", EstimateJson(s.xn)},
                             {"xw", EstimateJson(s.xw)},
                             {"pdi", EstimateJson(s.pdi)},
                             {"theory", model.CompareWithTheory(settings, then)}});
    }
    j["snapshots"] = snapshots;
    j["theory"] = model.CompareWithTheory(settings, aggregate);
    return j;
}

// `sections` may be null; otherwise its keys are added at the top level of the summary, and one
// with the name of an existing key replaces it.
void WriteSettingFiles(const std::string& dir, const LabModel& model, const LabSettings& settings,
                       const std::vector<ReplicaResult>& results, const Aggregate& aggregate,
                       const nlohmann::json* sections) {
    const fs::path folder(dir);
    // The files are replaced one by one, so a write that throws leaves the earlier ones new and
    // the later ones as they were. The summary comes after the series and the final distribution,
    // but before the snapshot files it names.
    WriteFileAtomically((folder / seriesFile).string(), SeriesCsv(model, settings, results));
    WriteFileAtomically((folder / distributionFile).string(), DistributionCsv(model, settings, aggregate));
    nlohmann::json summary = SummaryJson(model, settings, aggregate);
    if (sections)
        for (const auto& item : sections->items()) summary[item.key()] = item.value();
    WriteFileAtomically((folder / summaryFile).string(), JsonText(summary, 2) + "\n");
    for (const SnapshotEstimate& s : aggregate.snapshots)
        WriteFileAtomically((folder / SnapshotFileName(s.target)).string(),
                            DistributionCsv(model, settings, AggregateAtSnapshot(model, settings, aggregate, s)));
}
