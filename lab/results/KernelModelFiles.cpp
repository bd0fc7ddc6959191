/*
 * Compares the kernel model with the box and gives the result as two CSV files and a JSON object
 * for the summary. Both inputs have the same type: in `kernelModel` the members called wellMixed
 * hold the kernel model's values, and only in the `wellMixed` argument are they the plain
 * well-mixed model's. KernelModelErrorsOf reduces the curves to a list of errors, from which
 * KernelModelJson makes both its numbers and its verdicts. The CSV rows come straight from the
 * sampled series. WriteKernelModelFiles writes the CSV files only; the JSON object goes back to
 * the caller.
 */
#include "lab/results/KernelModelFiles.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "lab/core/JsonNumbers.hpp"
#include "lab/disk/AtomicFile.hpp"
#include "lab/disk/CsvFormat.hpp"
#include "lab/results/SettingFiles.hpp"
#include "lab/results/WellMixedComparisonFiles.hpp"

namespace {

// The samples compared from these passes on: from the first ones, and past
// the early passes where every model starts alike.
constexpr long errorsFrom[] = {10, 100};

// The keys starting with "well_mixed_" hold the plain model's errors for the same figure and
// starting pass, so the two models can be judged side by side from one entry.
nlohmann::json ErrorJson(const CurveError& e) {
    return {{"figure", e.figure},
            {"from_pass", e.fromPass},
            {"samples", e.samples},
            {"largest_relative_difference", NumberToJson(e.largestRelative)},
            {"relative_difference_pass", e.relativePass},
            {"largest_difference", NumberToJson(e.largestDifference)},
            {"difference_pass", e.differencePass},
            {"samples_within_2_box_se", e.withinTwoSe},
            {"curve_largest_gap_in_box_se", NumberToJson(e.curveGap.gap)},
            {"curve_gap_pass", e.gapPass},
            {"curve_gap_level_95", NumberToJson(e.curveGap.level95)},
            {"well_mixed_largest_relative_difference", NumberToJson(e.wellMixedRelative)},
            {"well_mixed_relative_difference_pass", e.wellMixedPass},
            {"well_mixed_largest_difference", NumberToJson(e.wellMixedDifference)}};
}

// Each distance stands beside a noise level from replicas of the kernel model alone: "kolmogorov"
// beside its 95 % level, "total_variation" beside the noise's mean and 95 % level. A distance
// below its level can't be told from scatter.
nlohmann::json DistanceJson(const DistributionGap& g) {
    return {{"kolmogorov", NumberToJson(g.kolmogorov)},
            {"kolmogorov_95", NumberToJson(g.kolmogorov95)},
            {"total_variation", NumberToJson(g.distance)},
            {"noise_mean", NumberToJson(g.noiseMean)},
            {"noise_95", NumberToJson(g.noise95)},
            {"subset_replicas", g.replicas},
            {"noise_from", "same-size subsets of the kernel model's replicas against the others"}};
}

// Keyed by figure name, so a second shape of the same figure would replace the first.
// gap.wellMixed is written as "kernel_model" because the comparison passed in is the kernel
// model's.
nlohmann::json ShapesJson(const WellMixedComparison& c) {
    nlohmann::json shapes = nlohmann::json::object();
    for (const ShapeGap& shape : c.equalConversionShapes)
        shapes[shape.figure] = {{"chains", shape.chains},
                                {"box", EstimateJson(shape.gap.box)},
                                {"kernel_model", EstimateJson(shape.gap.wellMixed)},
                                {"gap_in_box_se", NumberToJson(shape.gap.gap)},
                                {"gap_level_95", NumberToJson(shape.gap.level95)}};
    return shapes;
}

}  // namespace

// The starting pass is the outer loop, so the list holds all figures from pass 10 and then all of
// them again from pass 100: for figures a and b it is a, b, a, b.
std::vector<CurveError> KernelModelErrorsOf(const LabModel& model, const WellMixedComparison& kernelModel,
                                            const WellMixedComparison& wellMixed) {
    std::vector<CurveError> errors;
    for (const long from : errorsFrom)
        for (const std::string& figure : KernelModelFigures(model)) {
            // CurveErrorOf needs the figure's place in model.figureNames as well as its name.
            // KernelModelFigures must therefore return only names found there; any other would
            // give an index one past the last figure.
            const auto at = std::find(model.figureNames.begin(), model.figureNames.end(), figure);
            errors.push_back(CurveErrorOf(figure, static_cast<std::size_t>(at - model.figureNames.begin()), kernelModel,
                                          wellMixed, from));
        }
    return errors;
}

// Each figure takes nine columns, and the header loop and the row code list them separately, in
// the same order. A column added to one must be added at the same place in the other, or the
// values slide under the wrong names.
std::string KernelModelCsv(const LabModel& model, const LabSettings& settings, const WellMixedComparison& kernelModel,
                           const WellMixedComparison& wellMixed) {
    std::ostringstream out;
    out << "pass";
    for (const std::string& name : model.figureNames)
        for (const char* column : {"_box_mean", "_box_se", "_kernel_model_mean", "_kernel_model_se", "_gap_in_box_se",
                                   "_gap_level_95", "_difference", "_relative_difference",
                                   "_well_mixed_relative_difference"})
            out << ',' << name << column;
    out << ",run_id\n";
    const std::string runId = SettingRunId(model, settings);
    for (std::size_t s = 0; s < kernelModel.series.size(); ++s) {
        const SampleGaps& sample = kernelModel.series[s];
        out << sample.pass;
        for (std::size_t f = 0; f < sample.figures.size(); ++f) {
            const FigureGap& g = sample.figures[f];
            // Positive where the kernel model lies above the box. A box mean of 20 and a model
            // mean of 21 give a difference of 1 and a relative difference of 0.05.
            const double difference = g.wellMixed.mean - g.box.mean;
            // The well-mixed series is matched by position and not by pass number, so both
            // comparisons must hold the same samples in the same order. Where it is shorter, m is
            // null and the last column gets NaN, which keeps the row's number of fields.
            const FigureGap* m = s < wellMixed.series.size() && f < wellMixed.series[s].figures.size()
                                     ? &wellMixed.series[s].figures[f]
                                     : nullptr;
            // Both relative differences divide by the box mean, so a mean of 0 gives an infinity
            // or NaN, which CsvNumber receives like any other value.
            out << ',' << CsvNumber(g.box.mean) << ',' << CsvNumber(g.box.standardError) << ','
                << CsvNumber(g.wellMixed.mean) << ',' << CsvNumber(g.wellMixed.standardError) << ','
                << CsvNumber(g.gap) << ',' << CsvNumber(g.level95) << ',' << CsvNumber(difference) << ','
                << CsvNumber(difference / g.box.mean) << ','
                << CsvNumber(m ? (m->wellMixed.mean - m->box.mean) / m->box.mean : std::nan(""));
        }
        out << ',' << runId << '\n';
    }
    return out.str();
}

nlohmann::json KernelModelJson(const LabModel& model, const LabSettings& settings,
                               const WellMixedComparison& kernelModel, const WellMixedComparison& wellMixed) {
    nlohmann::json j;
    j["kernel_from"] = settings.kernelFrom;
    j["kernel_from_run_id"] = settings.kernelFromRunId;
    j["replicas"] = kernelModel.wellMixedReplicas;
    j["rules"] = "the well-mixed model's rules, each pair meeting at a pass with chance 1 - exp(-K / A), K the "
                 "measured kernel at the size bins of its molecules (chain growth: of the growing end's chain, or "
                 "the initiator's), measured in another run: a prediction, not a fit to this one";
    // Computed once and used twice, so that the verdict lines below can't disagree with the
    // numbers under "errors".
    const std::vector<CurveError> errors = KernelModelErrorsOf(model, kernelModel, wellMixed);
    nlohmann::json list = nlohmann::json::array();
    for (const CurveError& e : errors) list.push_back(ErrorJson(e));
    j["errors"] = list;
    // Two comparisons of the distribution: at the end of the run, and at equal conversion, where
    // the two are compared at the same progress even if they reached it at different passes.
    j["distribution"] = {{"population", kernelModel.population},
                         {"at_end", DistanceJson(kernelModel.atEnd)},
                         {"at_equal_conversion", DistanceJson(kernelModel.atEqualConversion)},
                         {"equal_conversion", NumberToJson(kernelModel.equalConversionTarget)},
                         {"equal_conversion_pass", EstimateJson(kernelModel.equalConversionPass)},
                         {"equal_conversion_shapes", ShapesJson(kernelModel)}};
    j["verdicts"] = KernelModelLines(errors, kernelModel);
    return j;
}

// Each file is replaced as a whole, but the two are not written as one step: if the second write
// throws, the first file is already the new one.
void WriteKernelModelFiles(const std::string& dir, const LabModel& model, const LabSettings& settings,
                           const WellMixedComparison& kernelModel, const WellMixedComparison& wellMixed) {
    const std::filesystem::path folder(dir);
    WriteFileAtomically((folder / "kernel_model.csv").string(), KernelModelCsv(model, settings, kernelModel, wellMixed));
    WriteFileAtomically((folder / "kernel_model_distribution.csv").string(),
                        WellMixedDistributionCsv(model, settings, kernelModel));
}
