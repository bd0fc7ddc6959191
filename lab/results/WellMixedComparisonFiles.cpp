/*
 * Turns one finished WellMixedComparison into four CSV tables and the JSON object for the
 * setting's summary. The statistics arrive already computed; beyond formatting, the code works out
 * only per-bin rates, the smallest detectable differences and a count of the bins left out. A
 * figure's position in model.figureNames is the shared key: the same index picks its gaps in each
 * sample, in the largest gaps and in the final figures, so these lists must keep one order. The
 * CSV builders return whole tables as strings, which WriteWellMixedComparisonFiles puts on disk,
 * while WellMixedJson only returns its object to the caller.
 */
#include "lab/results/WellMixedComparisonFiles.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "lab/core/JsonNumbers.hpp"
#include "lab/core/SinglePrecision.hpp"
#include "lab/disk/AtomicFile.hpp"
#include "lab/disk/CsvFormat.hpp"
#include "lab/results/SettingFiles.hpp"
#include "lab/run_folder/RunFolderNames.hpp"
#include "lab/statistics/VerdictRules.hpp"
#include "lab/statistics/WellMixedVerdicts.hpp"

namespace fs = std::filesystem;

namespace {

// The gap of figure `figure`, its estimates as files write the figure.
nlohmann::json GapJson(const FigureGap& g, std::size_t figure) {
    // The two estimates are put into the figure's written form, but the gap, its level and the
    // detectable difference come from the stored values. A gap recomputed from the written means
    // can therefore differ in its last digits.
    return {{"box", EstimateJson(g.box, figure)},
            {"well_mixed", EstimateJson(g.wellMixed, figure)},
            {"gap_in_box_se", NumberToJson(g.gap)},
            {"gap_level_95", NumberToJson(g.level95)},
            {"detectable", NumberToJson(DetectableDifference(g.level95, g.box.standardError))},
            {"verdict", GapText(g)}};
}

// The flag changes only the sentence that DistanceText returns; the numbers are the same either
// way. WellMixedJson passes false for the distance at the end and true for the one at equal
// conversion.
nlohmann::json DistanceJson(const DistributionGap& g, bool verdict) {
    return {{"kolmogorov", NumberToJson(g.kolmogorov)},
            {"kolmogorov_noise_mean", NumberToJson(g.kolmogorovNoiseMean)},
            {"kolmogorov_95", NumberToJson(g.kolmogorov95)},
            {"kolmogorov_detectable", NumberToJson(DetectableDistance(g.kolmogorov95, g.kolmogorovNoiseSpread))},
            {"total_variation", NumberToJson(g.distance)},
            {"noise_mean", NumberToJson(g.noiseMean)},
            {"noise_95", NumberToJson(g.noise95)},
            {"subset_replicas", g.replicas},
            {"test", "the Kolmogorov distance between the pooled weight-fraction CDFs, against its 95 % level; "
                     "total variation of the number fractions as a figure"},
            {"noise_from", "same-size subsets of the well-mixed replicas against the others"},
            {"verdict", DistanceText(g, verdict)}};
}

// The index of a figure among the model's; past the last for a figure that
// is none of them (a shape's figure over the started chains), which is
// written as a double.
std::size_t FigureIndexOf(const LabModel& model, const std::string& figure) {
    // With five names and no match, find returns end and the subtraction gives 5. Such an index
    // may go to AsWritten, but must not be used on figureNames or on a list parallel to it.
    return static_cast<std::size_t>(std::find(model.figureNames.begin(), model.figureNames.end(), figure) -
                                    model.figureNames.begin());
}

}  // namespace

// The header takes its columns from model.figureNames and the rows take theirs from
// sample.figures, so both need the same length and order or the values slide under the wrong
// names. Two figures give 1 + 2 x 6 + 1 = 14 columns. A comparison without samples gives the
// header alone.
std::string WellMixedSeriesCsv(const LabModel& model, const LabSettings& settings, const WellMixedComparison& c) {
    std::ostringstream out;
    out << "pass";
    for (const std::string& name : model.figureNames)
        for (const char* column : {"_box_mean", "_box_se", "_well_mixed_mean", "_well_mixed_se", "_gap_in_box_se",
                                   "_gap_level_95"})
            out << ',' << name << column;
    out << ",run_id\n";
    const std::string runId = SettingRunId(model, settings);
    for (const SampleGaps& sample : c.series) {
        out << sample.pass;
        for (std::size_t f = 0; f < sample.figures.size(); ++f) {
            const FigureGap& g = sample.figures[f];
            // This order must match the six suffixes in the header loop. The gap and its level are
            // counted in box standard errors, not in the figure's own units, so they skip
            // AsWritten.
            out << ',' << CsvNumber(AsWritten(g.box.mean, f)) << ',' << CsvNumber(AsWritten(g.box.standardError, f))
                << ',' << CsvNumber(AsWritten(g.wellMixed.mean, f)) << ','
                << CsvNumber(AsWritten(g.wellMixed.standardError, f)) << ',' << CsvNumber(g.gap) << ','
                << CsvNumber(g.level95);
        }
        out << ',' << runId << '\n';
    }
    return out.str();
}

// Puts two distributions side by side, one line per chain length. Row i of either must hold length
// i + 1, since the length is taken from the index and not from the row.
std::string WellMixedDistributionCsv(const LabModel& model, const LabSettings& settings,
                                     const WellMixedComparison& c) {
    const DistributionEstimate& end = c.wellMixed.finalDistribution;
    const DistributionEstimate& equal = c.equalConversionDistribution;
    std::ostringstream out;
    out << "length,number_fraction_mean,number_fraction_se,weight_fraction_mean,weight_fraction_se,"
           "equal_conversion_number_fraction_mean,equal_conversion_number_fraction_se,"
           "equal_conversion_weight_fraction_mean,equal_conversion_weight_fraction_se,replicas,"
           "equal_conversion_replicas,run_id\n";
    const std::string runId = SettingRunId(model, settings);
    // The longer distribution sets the number of lines. With 40 rows at the end and 35 at equal
    // conversion, lengths 36 to 40 get zeros in the equal-conversion columns.
    const std::size_t rows = std::max(end.rows.size(), equal.rows.size());
    // Both branches write exactly four fields, each with its leading comma, so the columns after
    // them stay in place whichever distribution is shorter.
    auto fields = [&out](const DistributionEstimate& d, std::size_t i) {
        if (i < d.rows.size()) {
            const DistributionRow& row = d.rows[i];
            out << ',' << CsvNumber(row.numberFraction.mean) << ',' << CsvNumber(row.numberFraction.standardError)
                << ',' << CsvNumber(row.weightFraction.mean) << ',' << CsvNumber(row.weightFraction.standardError);
        } else {
            out << ",0,0,0,0";  // no chain of that length in any replica
        }
    };
    for (std::size_t i = 0; i < rows; ++i) {
        out << i + 1;
        fields(end, i);
        fields(equal, i);
        out << ',' << end.replicas << ',' << equal.replicas << ',' << runId << '\n';
    }
    return out.str();
}

// Writes a line for every bin, including those without an estimate, so the counts behind a
// left-out k_eff can still be read.
std::string KEffCsv(const LabModel& model, const LabSettings& settings, const WellMixedComparison& c) {
    std::ostringstream out;
    out << "conversion_from,conversion_to,box_ends,box_reactions,box_replicas,well_mixed_ends,well_mixed_reactions,"
           "box_rate,well_mixed_rate,k_eff,k_eff_se,run_id\n";
    const std::string runId = SettingRunId(model, settings);
    for (const RateBin& b : c.rates) {
        // A bin in which nothing searched has no rate. NaN keeps it apart from a measured rate of
        // 0, and the test avoids dividing by zero. For example, 30 reactions from 1200 ends give
        // 0.025, and no reactions from 1200 ends give a true 0.
        const double boxRate = b.boxEnds > 0 ? b.boxReactions / b.boxEnds : std::nan("");
        const double mixedRate = b.wellMixedEnds > 0 ? b.wellMixedReactions / b.wellMixedEnds : std::nan("");
        // k_eff and its standard error are taken as the comparison stored them, not recomputed
        // from the two rates beside them.
        out << CsvNumber(b.conversionLow) << ',' << CsvNumber(b.conversionHigh) << ',' << CsvNumber(b.boxEnds) << ','
            << CsvNumber(b.boxReactions) << ',' << b.boxReplicas << ',' << CsvNumber(b.wellMixedEnds) << ','
            << CsvNumber(b.wellMixedReactions) << ',' << CsvNumber(boxRate) << ',' << CsvNumber(mixedRate) << ','
            << CsvNumber(b.kEff) << ',' << CsvNumber(b.kEffStandardError) << ',' << runId << '\n';
    }
    return out.str();
}

// One line per shape gap, in the comparison's order. The chains and the verdict are free text and
// go through CsvText; the figure's name is written bare, so it must hold no comma or quote.
std::string EqualConversionCsv(const LabModel& model, const LabSettings& settings, const WellMixedComparison& c) {
    std::ostringstream out;
    out << "figure,chains,equal_conversion,box_mean,box_se,box_replicas,well_mixed_mean,well_mixed_se,"
           "well_mixed_replicas,gap_in_box_se,gap_level_95,detectable,verdict,run_id\n";
    const std::string runId = SettingRunId(model, settings);
    for (const ShapeGap& shape : c.equalConversionShapes) {
        const FigureGap& g = shape.gap;
        // This can be one past the last figure, for a shape the model does not list; here it
        // serves only to choose the written form.
        const std::size_t f = FigureIndexOf(model, shape.figure);
        out << shape.figure << ',' << CsvText(shape.chains) << ',' << CsvNumber(FloatShortest(c.equalConversionTarget))
            << ',' << CsvNumber(AsWritten(g.box.mean, f)) << ',' << CsvNumber(AsWritten(g.box.standardError, f)) << ','
            << g.box.count << ',' << CsvNumber(AsWritten(g.wellMixed.mean, f)) << ','
            << CsvNumber(AsWritten(g.wellMixed.standardError, f)) << ','
            << g.wellMixed.count << ',' << CsvNumber(g.gap) << ',' << CsvNumber(g.level95) << ','
            << CsvNumber(DetectableDifference(g.level95, g.box.standardError)) << ',' << CsvText(GapText(g)) << ','
            << runId << '\n';
    }
    return out.str();
}

namespace {

// Each figure's series: the box's and the well-mixed model's means and
// standard errors, the gaps and their one-sample levels, by pass.
nlohmann::json SeriesJson(const LabModel& model, const WellMixedComparison& c) {
    nlohmann::json series;
    // Made an array explicitly so that a comparison without samples writes [] and not null.
    nlohmann::json passes = nlohmann::json::array();
    for (const SampleGaps& s : c.series) passes.push_back(s.pass);
    series["pass"] = passes;
    for (std::size_t f = 0; f < model.figureNames.size(); ++f) {
        // Six parallel arrays: entry i of each belongs to entry i of "pass", so each sample must
        // add one value to all six, even when that value is not a number.
        nlohmann::json boxMean = nlohmann::json::array(), boxSe = nlohmann::json::array(),
                       mean = nlohmann::json::array(), se = nlohmann::json::array(), gap = nlohmann::json::array(),
                       level = nlohmann::json::array();
        for (const SampleGaps& s : c.series) {
            const FigureGap& g = s.figures[f];
            boxMean.push_back(NumberToJson(AsWritten(g.box.mean, f)));
            boxSe.push_back(NumberToJson(AsWritten(g.box.standardError, f)));
            mean.push_back(NumberToJson(AsWritten(g.wellMixed.mean, f)));
            se.push_back(NumberToJson(AsWritten(g.wellMixed.standardError, f)));
            gap.push_back(NumberToJson(g.gap));
            level.push_back(NumberToJson(g.level95));
        }
        // Figures share this object with the "pass" key, so no figure may carry that name or it
        // would replace the passes.
        series[model.figureNames[f]] = {{"box_mean", boxMean},     {"box_standard_error", boxSe},
                                        {"mean", mean},            {"standard_error", se},
                                        {"gap_in_box_se", gap},    {"gap_level_95", level}};
    }
    return series;
}

// Each figure's largest gap over the curve, at its sample, with the
// curve-wide level; a figure without one is left out.
nlohmann::json LargestGapJson(const LabModel& model, const WellMixedComparison& c) {
    // Stays null, not an empty object, when no figure has a largest gap.
    nlohmann::json largest;
    for (std::size_t f = 0; f < model.figureNames.size(); ++f) {
        const CurveGap& curve = c.largestGap[f];
        // A negative sample marks a figure without a largest gap. The test must come before the
        // casts, which would turn -1 into a huge index.
        if (curve.sample < 0) continue;
        // A copy, because its level is replaced below while the sample keeps its one-sample level
        // for the series.
        FigureGap g = c.series[static_cast<std::size_t>(curve.sample)].figures[f];
        // Must be set before GapJson, which derives the detectable difference from it. With a
        // one-sample level of 2.0 and a ratio level of 1.5 the curve-wide level is 3.0, so a gap
        // of 2.5 passes the first but not the second.
        g.level95 = curve.level95;
        nlohmann::json at = GapJson(g, f);
        at["pass"] = c.series[static_cast<std::size_t>(curve.sample)].pass;
        at["samples"] = curve.samples;
        at["ratio_level_95"] = NumberToJson(curve.ratioLevel95);
        at["level_from"] = "each sample's |gap| against its own one-sample level, the largest over the curve; "
                           "the level of that largest ratio over the same samples in each null draw, here in "
                           "this sample's gap units (ratio_level_95 x its one-sample level): a level for the "
                           "whole curve";
        largest[model.figureNames[f]] = at;
    }
    return largest;
}

// The shape figures at equal conversion, on which the verdicts on shape are.
nlohmann::json EqualConversionJson(const LabModel& model, const WellMixedComparison& c) {
    nlohmann::json shapes;
    for (const ShapeGap& shape : c.equalConversionShapes) {
        // Keyed by figure name, so a second shape with the same name would replace the first here,
        // while the CSV table would keep both lines. The chains are added afterwards because this
        // assignment replaces the whole entry.
        shapes[shape.figure] = GapJson(shape.gap, FigureIndexOf(model, shape.figure));
        shapes[shape.figure]["chains"] = shape.chains;
    }
    return {{"conversion", NumberToJson(FloatShortest(c.equalConversionTarget))},
            {"meaning", "the box's shape figures at its end against the well-mixed model's where each "
                        "of its replicas first reached its box replica's final conversion; the "
                        "verdicts on shape are these"},
            {"figures", shapes}};
}

// k_eff by conversion bin, with its standard errors and the bins left out.
nlohmann::json KEffJson(const WellMixedComparison& c) {
    nlohmann::json from = nlohmann::json::array(), keff = nlohmann::json::array(), keffSe = nlohmann::json::array();
    long leftOut = 0;
    // Left-out bins are pushed too, which keeps the three arrays aligned by bin.
    for (const RateBin& b : c.rates) {
        from.push_back(NumberToJson(b.conversionLow));
        keff.push_back(NumberToJson(b.kEff));
        keffSe.push_back(NumberToJson(b.kEffStandardError));
        // The negated flag adds 1 for a bin without an estimate and 0 otherwise: two such bins
        // among five give 2.
        leftOut += !b.estimated;
    }
    // The 1.0 makes the width a floating-point division; 20 bins, for instance, would give 0.05.
    return {{"conversion_from", from},
            {"bin_width", 1.0 / rateBins},
            {"k_eff", keff},
            {"standard_error", keffSe},
            {"bins_left_out", leftOut},
            {"meaning", "k x (the box's reactions per searching end and pass) / (the well-mixed model's), "
                        "by the conversion at the pass's start, counting only ends that still have a "
                        "candidate; the standard error from the replicas (ratio estimates); a bin is left out "
                        "(null) with fewer than 100 ends on a side, fewer than 10 reactions well mixed or "
                        "expected in the box at the well-mixed rate, or fewer than 2 box replicas; k_eff.csv "
                        "has the counts"}};
}

}  // namespace

// Gathers the sections built above and adds the final figures, the distribution distances and the
// verdicts. It needs a final gap for every model figure, as well as one in each sample.
nlohmann::json WellMixedJson(const LabModel& model, const LabSettings& settings, const WellMixedComparison& c) {
    nlohmann::json j;
    j["replicas"] = c.wellMixedReplicas;
    j["k"] = NumberToJson(c.k);
    // Only a positive setting counts as given by the user; zero or less names the ring's area, pi
    // x (4.1616 - 3.8416), about 1.005. This picks the wording only, as the number written is the
    // comparison's own k.
    j["k_source"] = settings.wellMixedK > 0 ? "--well-mixed-k"
                                            : "the contact ring's area, pi (2.04^2 - 1.96^2), from the capture test; "
                                              "not fitted";
    // Fixed text, not derived from the simulation, so a change to the well-mixed rules has to be
    // repeated here. As an example of the formula, k / A = 0.1 gives a contact chance of about
    // 0.095.
    j["rules"] = "the box's reaction rules per pass without positions: each pair of beads that could bond is in "
                 "contact independently with chance 1 - exp(-k / A), once a pass whichever of its beads searches, and "
                 "a searching end takes the lowest-index candidate in contact";
    j["series"] = SeriesJson(model, c);
    nlohmann::json finals;
    for (std::size_t f = 0; f < model.figureNames.size(); ++f) finals[model.figureNames[f]] = GapJson(c.final.figures[f], f);
    j["final"] = finals;
    j["largest_gap"] = LargestGapJson(model, c);
    j["distribution"] = {{"population", c.population},
                         {"at_end", DistanceJson(c.atEnd, false)},
                         {"at_equal_conversion", DistanceJson(c.atEqualConversion, true)},
                         {"equal_conversion", NumberToJson(FloatShortest(c.equalConversionTarget))},
                         {"equal_conversion_pass", EstimateJson(c.equalConversionPass)},
                         {"equal_conversion_replicas", c.equalConversionDistribution.replicas}};
    j["equal_conversion"] = EqualConversionJson(model, c);
    j["k_eff"] = KEffJson(c);
    j["verdicts"] = WellMixedVerdicts(model, c);
    return j;
}

// Each table is built in full before its write begins. The files are atomic one by one, not as a
// set: if the third write throws, the first two are already in place and the fourth is not
// attempted.
void WriteWellMixedComparisonFiles(const std::string& dir, const LabModel& model, const LabSettings& settings,
                         const WellMixedComparison& c) {
    const fs::path folder(dir);
    WriteFileAtomically((folder / wellMixedSeriesFile).string(), WellMixedSeriesCsv(model, settings, c));
    WriteFileAtomically((folder / wellMixedDistributionFile).string(),
                        WellMixedDistributionCsv(model, settings, c));
    WriteFileAtomically((folder / kEffFile).string(), KEffCsv(model, settings, c));
    WriteFileAtomically((folder / wellMixedEqualConversionFile).string(), EqualConversionCsv(model, settings, c));
}
