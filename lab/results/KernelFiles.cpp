/*
 * Renders a kernel estimate as CSV tables and writes the ones that apply into a folder.
 * WriteKernelFiles picks the tables, and a builder for each returns its whole text. Builders that
 * show a model value derive it again from the same estimate through ModelKernelOfRun, so their
 * model columns agree between files. Headers and rows are written separately and matched by
 * position alone, so a column added to a header needs its counterpart at the same place in every
 * row that goes under it.
 */
#include "lab/results/KernelFiles.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "lab/core/JsonNumbers.hpp"
#include "lab/disk/AtomicFile.hpp"
#include "lab/disk/CsvFormat.hpp"
#include "lab/results/SettingFiles.hpp"
#include "lab/well_mixed/ConversionStages.hpp"
#include "lab/well_mixed/SizeBins.hpp"

namespace {

// Fills two CSV columns, the first and last size of the bin, so a header needs a from and a to
// column for each call.
std::string BinRange(int bin) { return std::to_string(SizeBinFirst(bin)) + ',' + std::to_string(SizeBinLast(bin)); }

// Row-major index into a bins by bins table: with 5 bins, a = 2 and b = 1 give 2 * 5 + 1 = 11. The
// end's bin goes first, so swapping the arguments reads the opposite pair.
std::size_t Cell(int a, int b, int bins) {
    return static_cast<std::size_t>(a) * static_cast<std::size_t>(bins) + static_cast<std::size_t>(b);
}

// An index past the flags counts as measured, so an empty vector means that no value came from the
// fit.
const char* SourceOf(const std::vector<char>& fromFit, std::size_t i) {
    return i < fromFit.size() && fromFit[i] ? "fitted" : "measured";
}

void PairRows(std::ostringstream& out, const KernelEstimate& e, const ModelKernel& m, double k, const std::string& runId) {
    for (const PairBin& p : e.pairs) {
        // The symmetric estimate is stored once per unordered pair, under the smaller bin as end
        // and the larger as start: rows (3, 1) and (1, 3) both find the entry with end 1 and start
        // 3. The result is read directly below, so symmetric must hold an entry for every pair
        // listed in pairs.
        const auto both = std::find_if(e.symmetric.begin(), e.symmetric.end(), [&p](const PairBin& s) {
            return s.end == std::min(p.end, p.start) && s.start == std::max(p.end, p.start);
        });
        const std::size_t cell = Cell(p.end, p.start, m.kernel.bins);
        out << BinRange(p.end) << ',' << BinRange(p.start) << ',' << CsvNumber(p.endSize) << ','
            << CsvNumber(p.startSize) << ',' << CsvNumber(p.exposure) << ',' << CsvNumber(p.contacts) << ','
            << CsvNumber(p.bonds) << ',' << CsvNumber(p.k.value) << ',' << CsvNumber(p.k.standardError) << ','
            << CsvNumber(p.k.value / k) << ',' << CsvNumber(both->k.value) << ',' << CsvNumber(both->k.standardError)
            << ',' << CsvNumber(m.kernel.pair[cell]) << ',' << SourceOf(m.fromFit, cell) << ',' << runId << '\n';
    }
}

void CaptureRows(std::ostringstream& out, const KernelEstimate& e, const ModelKernel& m, double k, const std::string& runId) {
    const InitiationBin& i = e.initiation;
    // The empty field after turns is the examined column, which has no count here. When contacts
    // were read as well (pairs > 0), the model value and its source stay blank in this row and
    // appear in the next one instead, so the model's initiation value is listed once.
    out << "initiator,1,1,1," << CsvNumber(i.turns) << ",," << CsvNumber(i.starts) << ','
        << CsvNumber(i.startsPerTurn.value) << ',' << CsvNumber(i.startsPerTurn.standardError) << ','
        << CsvNumber(i.k.value) << ',' << CsvNumber(i.k.standardError) << ',' << CsvNumber(i.k.value / k) << ','
        << (i.pairs > 0 ? "" : CsvNumber(m.kernel.initiation)) << ',' << (i.pairs > 0 ? "" : i.starts > 0 ? "measured" : "fitted")
        << ',' << runId << '\n';
    // The same initiators' contacts read from the positions, which the
    // kernel model runs on where they were read.
    if (i.pairs > 0)
        out << "initiator_contacts,1,1,1,," << CsvNumber(i.pairs) << ',' << CsvNumber(i.contacts) << ",,,"
            << CsvNumber(i.contactK.value) << ',' << CsvNumber(i.contactK.standardError) << ','
            << CsvNumber(i.contactK.value / k) << ',' << CsvNumber(m.kernel.initiation) << ",measured," << runId << '\n';
    // A length bin beyond the model's capture table has no model value, so NaN is passed to
    // CsvNumber in its place rather than reading past the end.
    for (const CaptureBin& c : e.captures) {
        const std::size_t bin = static_cast<std::size_t>(c.length);
        out << "growing_end," << BinRange(c.length) << ',' << CsvNumber(c.meanLength) << ',' << CsvNumber(c.turns)
            << ',' << CsvNumber(c.examined) << ',' << CsvNumber(c.captures) << ',' << CsvNumber(c.perTurn.value)
            << ',' << CsvNumber(c.perTurn.standardError) << ',' << CsvNumber(c.k.value) << ','
            << CsvNumber(c.k.standardError) << ',' << CsvNumber(c.k.value / k) << ','
            << CsvNumber(bin < m.kernel.capture.size() ? m.kernel.capture[bin] : std::nan("")) << ','
            << SourceOf(m.fromFit, bin) << ',' << runId << '\n';
    }
}

// One row of kernel_stages.csv: the stage, its cell, its counts and K, and
// the model's value there.
void StageRow(std::ostringstream& out, const KernelEstimate& e, const ModelKernel& m, const StageBin& b, double k,
              const std::string& runId) {
    // The stage tables are flat, one block of cells per stage: n length bins for chain growth, n *
    // n bin pairs for step growth. With 4 bins, chain growth's stage 2, bin 1 is at 2 * 4 + 1 = 9,
    // while step growth's stage 1, pair (1, 2) is at 1 * 16 + 6 = 22.
    const std::size_t n = static_cast<std::size_t>(m.kernel.bins), stage = static_cast<std::size_t>(b.stage);
    const std::size_t cells = e.chainGrowth ? n : n * n;
    double model = std::nan("");
    std::size_t at = 0;
    // A negative first bin marks the initiators. Their pooled flags follow all the stage blocks,
    // one per stage: with 3 stages of 4 cells, stage 2 has flag 3 * 4 + 2 = 14. Their values are
    // in a table of their own, indexed by stage alone.
    if (b.first < 0) {
        model = m.kernel.stageInitiation[stage];
        at = static_cast<std::size_t>(m.kernel.stages) * cells + stage;
        out << b.stage << ',' << CsvNumber(ConversionStageFrom(b.stage)) << ',' << CsvNumber(ConversionStageTo(b.stage))
            << ",initiator,1,1,";
    } else {
        at = stage * cells + (e.chainGrowth ? static_cast<std::size_t>(b.first) : Cell(b.first, b.second, m.kernel.bins));
        model = (e.chainGrowth ? m.kernel.stageCapture : m.kernel.stagePair)[at];
        out << b.stage << ',' << CsvNumber(ConversionStageFrom(b.stage)) << ',' << CsvNumber(ConversionStageTo(b.stage))
            << ',' << (e.chainGrowth ? "growing_end," : "") << BinRange(b.first) << ','
            << (e.chainGrowth ? "" : BinRange(b.second) + ",");
    }
    out << CsvNumber(b.trials) << ',' << CsvNumber(b.events) << ',' << CsvNumber(b.k.value) << ','
        << CsvNumber(b.k.standardError) << ',' << CsvNumber(b.k.value / k) << ',' << CsvNumber(model) << ','
        << (at < m.fromPooled.size() && m.fromPooled[at] ? "pooled" : "measured") << ',' << runId << '\n';
}

}  // namespace

std::string KernelStagesCsv(const LabModel& model, const LabSettings& settings, const KernelEstimate& e) {
    const std::string runId = SettingRunId(model, settings);
    const ModelKernel m = ModelKernelOfRun(e);
    const double k = settings.WellMixedK();
    std::ostringstream out;
    // The middle columns depend on the growth type just as in StageRow: three for chain growth,
    // four for step growth. Both choices must change together.
    out << "stage,conversion_from,conversion_to,"
        << (e.chainGrowth ? "search,length_from,length_to," : "end_size_from,end_size_to,start_size_from,start_size_to,")
        << "trials,events,k,k_se,k_over_k,model_k,model_k_source,run_id\n";
    for (const StageBin& b : e.stageBins) StageRow(out, e, m, b, k, runId);
    return out.str();
}

ModelKernel ModelKernelOfRun(const KernelEstimate& estimate) {
    ModelKernel m;
    // Passing the estimate's own bin count keeps the model's cells aligned with the bin numbers in
    // the estimate's rows, which the row writers use as indices. The same call fills both flag
    // vectors.
    m.kernel = ModelKernelOf(estimate, estimate.bins, &m.fromFit, &m.fromPooled);
    return m;
}

std::string KernelCsv(const LabModel& model, const LabSettings& settings, const KernelEstimate& e) {
    const std::string runId = SettingRunId(model, settings);
    const ModelKernel m = ModelKernelOfRun(e);
    // The well-mixed rate constant is the divisor of the k_over_k column, so 1 there means that
    // the measured K equals it.
    const double k = settings.WellMixedK();
    std::ostringstream out;
    if (e.chainGrowth) {
        out << "search,length_from,length_to,length_mean,turns,examined,captures,captures_per_turn,"
               "captures_per_turn_se,k,k_se,k_over_k,model_k,model_k_source,run_id\n";
        CaptureRows(out, e, m, k, runId);
    } else {
        out << "end_size_from,end_size_to,start_size_from,start_size_to,end_size_mean,start_size_mean,exposure,"
               "contacts,bonds,k,k_se,k_over_k,symmetric_k,symmetric_k_se,model_k,model_k_source,run_id\n";
        PairRows(out, e, m, k, runId);
    }
    return out.str();
}

std::string KernelUnbondingCsv(const LabModel& model, const LabSettings& settings, const KernelEstimate& e) {
    const std::string runId = SettingRunId(model, settings);
    std::ostringstream out;
    out << "before_size_from,before_size_to,after_size_from,after_size_to,standing,broken,rate,rate_se,run_id\n";
    for (const UnbondingBin& u : e.unbonding)
        out << BinRange(u.before) << ',' << BinRange(u.after) << ',' << CsvNumber(u.standing) << ','
            << CsvNumber(u.broken) << ',' << CsvNumber(u.rate.value) << ',' << CsvNumber(u.rate.standardError) << ','
            << runId << '\n';
    return out.str();
}

std::string KernelRejoinCsv(const LabModel& model, const LabSettings& settings, const KernelEstimate& e) {
    const std::string runId = SettingRunId(model, settings);
    const ModelKernel m = ModelKernelOfRun(e);
    std::ostringstream out;
    out << "lag,pairs,contacts,chance,chance_se,model_chance,run_id\n";
    // Lags count from 1 while the model's rejoin table counts from 0, so lag 1 reads element 0. A
    // lag of 0 would index outside the table.
    for (const RejoinBin& r : e.rejoin)
        out << r.lag << ',' << CsvNumber(r.pairs) << ',' << CsvNumber(r.contacts) << ',' << CsvNumber(r.chance.value) << ','
            << CsvNumber(r.chance.standardError) << ',' << CsvNumber(m.kernel.rejoin[static_cast<std::size_t>(r.lag - 1)])
            << ',' << runId << '\n';
    return out.str();
}

void WriteKernelFiles(const std::string& dir, const LabModel& model, const LabSettings& settings,
                      const KernelEstimate& estimate) {
    const std::filesystem::path folder(dir);
    WriteFileAtomically((folder / "kernel.csv").string(), KernelCsv(model, settings, estimate));
    if (estimate.stages > 0)
        WriteFileAtomically((folder / "kernel_stages.csv").string(), KernelStagesCsv(model, settings, estimate));
    // Unbonding bins can be present with standing bonds and no break, so the breaks are summed
    // instead of testing whether the list is empty. The rejoin table depends on this sum too, and
    // also needs rows of its own.
    double broken = 0;
    for (const UnbondingBin& u : estimate.unbonding) broken += u.broken;
    if (broken > 0) {
        WriteFileAtomically((folder / "kernel_unbonding.csv").string(), KernelUnbondingCsv(model, settings, estimate));
        if (!estimate.rejoin.empty())
            WriteFileAtomically((folder / "kernel_rejoin.csv").string(), KernelRejoinCsv(model, settings, estimate));
    }
}
