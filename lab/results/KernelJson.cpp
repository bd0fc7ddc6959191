// The summary's "kernel" object (KernelFiles.hpp).
#include <cmath>

#include <nlohmann/json.hpp>

#include "lab/core/JsonNumbers.hpp"
#include "lab/results/KernelFiles.hpp"
#include "lab/well_mixed/ConversionStages.hpp"
#include "lab/well_mixed/SizeBins.hpp"

namespace {

// The braces hold two plain integers, so the JSON is an array [first, last]; the library builds an
// object from a braced list only when every element is itself a pair that starts with a string.
nlohmann::json Sizes(int bin) { return {SizeBinFirst(bin), SizeBinLast(bin)}; }

nlohmann::json ValueJson(const KernelValue& v) {
    return {{"value", NumberToJson(v.value)}, {"standard_error", NumberToJson(v.standardError)}};
}

// `used` comes from KernelJson, which compares the fit's place in the list with modelFit; the fit
// itself doesn't know whether the kernel model took it.
nlohmann::json FitJson(const KernelFit& fit, bool used) {
    nlohmann::json parameters = nlohmann::json::object();
    const std::vector<std::string> names = ParameterNames(fit.form);
    // Stops at the shorter of names and values, so a fit without values gives an empty
    // "parameters" object. fit.errors is read at the same index and must reach as far.
    for (std::size_t p = 0; p < names.size() && p < fit.values.size(); ++p)
        parameters[names[p]] = {{"value", NumberToJson(fit.values[p])}, {"standard_error", NumberToJson(fit.errors[p])}};
    return {{"form", FormName(fit.form)},
            {"formula", FormFormula(fit.form)},
            {"parameters", parameters},
            {"log_likelihood", NumberToJson(fit.logLikelihood)},
            {"fitted", fit.fitted},
            {"kernel_model_uses_it", used}};
}

// The kernel by conversion stage: each stage's cells with trials.
nlohmann::json StagesJson(const KernelEstimate& e, double k) {
    // Starts as an array so that an estimate without stage bins gives [] and not null; the other
    // lists here start so for the same reason.
    nlohmann::json stages = nlohmann::json::array();
    for (const StageBin& b : e.stageBins) {
        // The k passed in is the setting's own constant, so "k_over_k" is 1 where the cell
        // measured just that, and 0.5 where it measured half of it.
        nlohmann::json cell = {{"stage", b.stage},
                               {"conversions", {NumberToJson(ConversionStageFrom(b.stage)), NumberToJson(ConversionStageTo(b.stage))}},
                               {"trials", b.trials}, {"events", b.events}, {"k", ValueJson(b.k)},
                               {"k_over_k", NumberToJson(b.k.value / k)}};
        // A negative first bin marks the initiator's cell. It is tested before the others because
        // Sizes needs a real bin number.
        if (b.first < 0) {
            cell["search"] = "initiator";
        } else if (e.chainGrowth) {
            // Chain growth sorts by one length only, so b.second is not written here; the other
            // models need the bins of both molecules, as an array of two ranges.
            cell["lengths"] = Sizes(b.first);
        } else {
            cell["sizes"] = {Sizes(b.first), Sizes(b.second)};
        }
        stages.push_back(cell);
    }
    return stages;
}

// The two kinds of model give objects of different shape. Chain growth leaves early with
// "captures", "initiation" and "stages"; otherwise the object holds "pairs", "unbonding",
// "rejoin", "just_grown" and "stages". A reader must check which keys are there.
nlohmann::json MeasuredJson(const KernelEstimate& e, double k) {
    nlohmann::json j;
    if (e.chainGrowth) {
        nlohmann::json captures = nlohmann::json::array();
        for (const CaptureBin& c : e.captures)
            captures.push_back({{"lengths", Sizes(c.length)},   {"length_mean", NumberToJson(c.meanLength)},
                                {"turns", c.turns},             {"examined", c.examined},
                                {"captures", c.captures},       {"captures_per_turn", ValueJson(c.perTurn)},
                                {"k", ValueJson(c.k)},          {"k_over_k", NumberToJson(c.k.value / k)}});
        j["captures"] = captures;
        const InitiationBin& i = e.initiation;
        // Initiation has two estimates of the same constant: "k" beside the counts of turns and
        // starts, and under "from_positions" one beside counts of pairs and contacts. Both are
        // divided by the same k, so their ratios can be compared directly.
        j["initiation"] = {{"turns", i.turns}, {"starts", i.starts}, {"prob_bond", NumberToJson(i.probBond)},
                           {"starts_per_turn", ValueJson(i.startsPerTurn)}, {"k", ValueJson(i.k)},
                           {"k_over_k", NumberToJson(i.k.value / k)},
                           {"from_positions", {{"pairs", i.pairs}, {"contacts", i.contacts}, {"k", ValueJson(i.contactK)},
                                               {"k_over_k", NumberToJson(i.contactK.value / k)}}}};
        j["stages"] = StagesJson(e, k);
        return j;
    }
    nlohmann::json pairs = nlohmann::json::array();
    for (const PairBin& p : e.pairs)
        pairs.push_back({{"end_sizes", Sizes(p.end)},  {"start_sizes", Sizes(p.start)},
                         {"end_size_mean", NumberToJson(p.endSize)}, {"start_size_mean", NumberToJson(p.startSize)},
                         {"exposure", p.exposure},     {"contacts", p.contacts}, {"bonds", p.bonds},
                         {"k", ValueJson(p.k)},        {"k_over_k", NumberToJson(p.k.value / k)}});
    j["pairs"] = pairs;
    nlohmann::json unbonding = nlohmann::json::array();
    for (const UnbondingBin& u : e.unbonding)
        unbonding.push_back({{"before_sizes", Sizes(u.before)}, {"after_sizes", Sizes(u.after)},
                             {"standing", u.standing}, {"broken", u.broken}, {"rate", ValueJson(u.rate)}});
    j["unbonding"] = unbonding;
    nlohmann::json rejoin = nlohmann::json::array();
    for (const RejoinBin& r : e.rejoin)
        rejoin.push_back({{"lag", r.lag}, {"pairs", r.pairs}, {"contacts", r.contacts}, {"chance", ValueJson(r.chance)}});
    j["rejoin"] = rejoin;
    const JustGrownEstimate& g = e.justGrown;
    j["just_grown"] = {{"contacts", g.contacts}, {"expected", NumberToJson(g.expected)}, {"ratio", ValueJson(g.ratio)},
                       {"note", "the pairs of which a molecule joined another at the pass before: their contacts against "
                                "those the other pairs' chance in each cell of size and stage gives them (1: no memory); "
                                "measured, the kernel model does not use it"}};
    j["stages"] = StagesJson(e, k);
    return j;
}

// KernelOver in KernelSource.cpp reads this object back for --kernel-from: "bins", "capture" with
// "initiation" or else "pair", "rejoin", the stage arrays and "fit". Renaming a key or changing an
// array's layout here must be matched there. The rule texts and "from_fit" are for people; the
// reader ignores them.
nlohmann::json ModelKernelJson(const KernelEstimate& e) {
    const ModelKernel m = ModelKernelOfRun(e);
    nlohmann::json j = {{"bins", m.kernel.bins}};
    nlohmann::json fromFit = nlohmann::json::array();
    // The flags are stored as char; the comparison turns them into JSON true and false, where the
    // bare char would be written as a number.
    for (char f : m.fromFit) fromFit.push_back(f != 0);
    if (e.chainGrowth) {
        j["capture"] = NumbersToJson(m.kernel.capture);
        j["initiation"] = NumberToJson(m.kernel.initiation);
    } else {
        j["pair"] = NumbersToJson(m.kernel.pair);
    }
    j["from_fit"] = fromFit;
    // Left out when empty, and the reader takes a missing key as no rejoin chances. When present,
    // the reader wants exactly rejoinLags values.
    if (!m.kernel.rejoin.empty()) {
        j["rejoin"] = NumbersToJson(m.kernel.rejoin);
        j["rejoin_rule"] = "rejoin[lag - 1]: the chance that the two beads a break left meet again at the pass lag passes "
                           "after it, while still apart (measured, 0 where no such pair was seen); any other pair by its sizes";
    }
    // The stage arrays are flat, with the stage as the slowest index. With 4 bins, stage 1, a = 2
    // and b = 3 stand at (1 * 4 + 2) * 4 + 3 = 27 of stage_pair. By the rule below, stage 2 covers
    // 1 - p from above 0.354 up to 0.5, so conversions from 0.5 to just under 0.646.
    if (m.kernel.stages > 0) {
        j["stages"] = m.kernel.stages;
        if (e.chainGrowth) {
            j["stage_capture"] = NumbersToJson(m.kernel.stageCapture);
            j["stage_initiation"] = NumbersToJson(m.kernel.stageInitiation);
        } else {
            j["stage_pair"] = NumbersToJson(m.kernel.stagePair);
        }
        j["stage_rule"] = "by conversion stage s (1 - p in (2^(-(s+1)/2), 2^(-s/2)]): each cell's measured K where it "
                          "holds 30 events or more, the pooled value above otherwise; stage_pair[(s * bins + a) * bins + b], "
                          "stage_capture[s * bins + b]";
    }
    // A negative modelFit means that no fit was chosen. Then there is no "fit" key, and a run
    // reading this kernel has no law for sizes past the measured bins.
    if (e.modelFit >= 0) {
        const KernelFit& fit = e.fits[static_cast<std::size_t>(e.modelFit)];
        j["fit"] = {{"form", FormName(fit.form)}, {"values", NumbersToJson(fit.values)}};
    }
    j["rule"] = "each bin's measured K where it holds 30 events or more, the fit's at its mean sizes otherwise; "
                "pair[a * bins + b], symmetric";
    return j;
}

}  // namespace

// Adds the run's facts, the fits and the reusable kernel to what MeasuredJson returns. The
// library's default object sorts its keys, so the order of the assignments doesn't show in the
// file.
nlohmann::json KernelJson(const LabSettings& settings, const KernelEstimate& e) {
    const double k = settings.WellMixedK();
    nlohmann::json j = MeasuredJson(e, k);
    j["measured"] = "the box's own reaction kernel, read from its world before and after each reaction pass";
    // The formula inverts the chance 1 - exp(-K / A) by which the kernel model lets a pair meet.
    // With A = 100 and 5 contacts in an exposure of 100, K = -100 ln(0.95), about 5.13.
    j["definition"] = e.chainGrowth ? "K = -A ln(1 - captures / examined pairs), per area as k is; a search examines "
                                      "the free beads in index order up to the one it captures"
                                    : "K = -A ln(1 - contacts / exposure), per area as k is: pairs (the end of one "
                                      "molecule, the start of another) in contact at a pass's start";
    j["replicas"] = e.replicas;
    j["passes"] = e.passes;
    j["area"] = NumberToJson(e.area);
    j["k"] = NumberToJson(k);
    j["standard_errors"] = "jackknife over the replicas (fits: over up to 20 groups of them)";
    nlohmann::json fits = nlohmann::json::array();
    // The index is cast to int because modelFit may be negative: compared as signed numbers, a
    // negative one matches no fit, and every entry says false.
    for (std::size_t f = 0; f < e.fits.size(); ++f) fits.push_back(FitJson(e.fits[f], static_cast<int>(f) == e.modelFit));
    j["fits"] = fits;
    j["fits_note"] = "fitted to this run's own kernel by maximum likelihood: a description of it, not a prediction";
    j["model_kernel"] = ModelKernelJson(e);
    return j;
}
