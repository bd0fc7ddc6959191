/*
 * Puts a finished comparison into sentences, one string for each line. WellMixedVerdicts sets the
 * order: the figures at the last pass with their largest gaps over the curve, then shapes and
 * distributions at equal conversion, then the distribution at the end. The numbers and the verdict
 * words are built separately, so a line can give its figures without a verdict. That is how shapes
 * at equal pass are shown, since a difference there may come only from the lag in conversion.
 */
#include "lab/statistics/WellMixedVerdicts.hpp"

#include <cmath>
#include <sstream>

#include "lab/statistics/VerdictRules.hpp"

namespace {

// Three significant digits: what a student compares by eye; whole numbers
// from 1,000 on (a pass, a length).
std::string Short(double value) {
    if (!std::isfinite(value)) return "n/a";
    // From 1e9 on the stream takes over with an exponent, which also keeps lround within a 32-bit
    // long. So 1234.6 gives "1235", 0.12345 gives "0.123" and 1234567890 gives "1.23e+09".
    if (std::fabs(value) >= 1000 && std::fabs(value) < 1e9) return std::to_string(std::lround(value));
    std::ostringstream out;
    out.precision(3);
    out << value;
    return out.str();
}

// What a figure's gap means, by the figure's name.
std::string Meaning(const std::string& figure, double gap) {
    const bool below = gap < 0;
    if (figure == "conversion" || figure == "monomer_conversion" || figure == "xn" || figure == "started_xn" ||
        figure == "xw" || figure == "started_xw")
        return below ? "the box reacts more slowly" : "the box reacts faster";
    if (figure == "pdi" || figure == "started_pdi")
        return below ? "the box's distribution is narrower" : "the box's distribution is broader";
    // The direction is the reverse of conversion's: fewer molecules left means that more have
    // reacted.
    if (figure == "molecules") return below ? "the box reacts faster" : "the box reacts more slowly";
    if (figure == "waiting_fraction") return below ? "the box's initiators start faster" : "they start more slowly";
    return below ? "the box is lower" : "the box is higher";
}

bool ShapeFigure(const std::string& figure) { return figure == "pdi" || figure == "started_pdi"; }

// "1.2 standard errors below (95 % level 2.4)", the level named as given.
std::string GapFigures(double gap, double level, const std::string& levelName) {
    std::ostringstream text;
    text << Short(std::fabs(gap)) << " standard errors " << (gap < 0 ? "below" : "above") << " (" << levelName
         << " " << Short(level) << ")";
    return text.str();
}

// The verdict words of a gap against `level`: what it means beyond the
// level, what the test would see within it.
std::string GapVerdictWords(const std::string& figure, const FigureGap& g, double level) {
    // The level is passed in rather than read from `g`, because a gap picked from a whole curve is
    // judged by the curve-wide level.
    switch (GapVerdict(g.gap, level, g.box.count)) {
        case VerdictKind::TooFewReplicas: return TooFewReplicasText(g.box.count);
        case VerdictKind::NotMeasured: return "cannot tell at this size (no level from the well-mixed replicas)";
        case VerdictKind::CannotTell: return "cannot tell at this size (the level is unbounded)";
        // An empty figure name asks for neutral words, as GapText does, having no name to
        // interpret.
        case VerdictKind::Beyond: return figure.empty() ? "beyond noise" : Meaning(figure, g.gap);
        case VerdictKind::Within: break;
    }
    // The level is in standard errors and the answer in the figure's own units: a level of 2.4
    // with a standard error of 0.1 gives (2.4 + 0.84) x 0.1, or 0.324.
    return "within noise; it would see a difference of " + Short(DetectableDifference(level, g.box.standardError)) +
           " or more";
}

std::string Values(const FigureGap& g) {
    return "box " + Short(g.box.mean) + " +/- " + Short(g.box.standardError) + ", well-mixed " +
           Short(g.wellMixed.mean) + " +/- " + Short(g.wellMixed.standardError);
}

// One figure's line. `verdict` false gives the figures only.
std::string FigureLine(const std::string& what, const std::string& figure, const FigureGap& g, double level,
                       const std::string& levelName, bool verdict) {
    std::string line = what + ": " + Values(g) + ": ";
    // A gap that is not finite ends the line here, before a side and a level are named for it: NaN
    // is not below zero and would read as "above".
    if (!std::isfinite(g.gap)) return line + "no gap measurable (no spread over the box's replicas)";
    line += GapFigures(g.gap, level, levelName);
    if (verdict) line += ": " + GapVerdictWords(figure, g, level);
    return line;
}

}  // namespace

std::string GapText(const FigureGap& g) {
    if (!std::isfinite(g.gap)) return "no gap measurable (no spread over the box's replicas)";
    return GapFigures(g.gap, g.level95, "95 % level") + ": " + GapVerdictWords("", g, g.level95);
}

std::string DistanceText(const DistributionGap& g, bool verdict) {
    std::string text = "Kolmogorov distance of the weight fractions " + Short(g.kolmogorov) + " (95 % level " +
                       Short(g.kolmogorov95) + ")";
    if (verdict) {
        // A level of 0.1 with a spread of 0.02 gives 0.117, which is under the 0.15 limit, so
        // finding nothing reads as within noise. A spread of 0.07 gives 0.159, and the same
        // finding becomes "cannot tell".
        const double detectable = DetectableDistance(g.kolmogorov95, g.kolmogorovNoiseSpread);
        switch (DistanceVerdict(g.kolmogorov, g.kolmogorov95, detectable, g.replicas)) {
            case VerdictKind::TooFewReplicas: text += ": " + TooFewReplicasText(g.replicas); break;
            case VerdictKind::NotMeasured: text += ": cannot tell (no distance or no level)"; break;
            case VerdictKind::Beyond: text += ": beyond noise, the shapes differ"; break;
            case VerdictKind::Within:
                text += ": within noise; it would see a distance of " + Short(detectable) + " or more";
                break;
            case VerdictKind::CannotTell:
                text += ": cannot tell at this size: it would see only a distance of " + Short(detectable) +
                        " or more, where Flory's distribution and one of PDI 1.5 with the same X_n lie 0.11 to 0.16 "
                        "apart; more replicas or more beads would sharpen it";
                break;
        }
    }
    // The total variation is added with or without a verdict and does not affect it: only the
    // Kolmogorov distance is tested.
    return text + "; total variation " + Short(g.distance) + " (noise " + Short(g.noiseMean) + ", 95 % level " +
           Short(g.noise95) + ")";
}

std::vector<std::string> WellMixedVerdicts(const LabModel& model, const WellMixedComparison& c) {
    std::vector<std::string> lines;
    // With too few replicas the notice comes first, but the lines below are still written, since
    // their figures remain readable without a verdict.
    if (c.boxReplicas < verdictMinimumReplicas) lines.push_back(TooFewReplicasText(c.boxReplicas));
    const long lastPass = c.series.empty() ? c.final.pass : c.series.back().pass;
    // The panel's conversion, X_n and PDI: what the programs show.
    for (const char* name : {"conversion", "xn", "pdi"}) {
        // Figures are found by name because their place depends on the model; one that the model
        // lacks, or that has no final gap, is passed over.
        std::size_t f = 0;
        while (f < model.figureNames.size() && model.figureNames[f] != name) ++f;
        if (f == model.figureNames.size() || f >= c.final.figures.size()) continue;
        const bool shape = ShapeFigure(name);
        const std::string atPass = std::string(name) + " at pass " + std::to_string(lastPass) +
                                   (shape ? " (equal pass, where the conversions differ: no verdict on shape)" : "");
        lines.push_back(FigureLine(atPass, name, c.final.figures[f], c.final.figures[f].level95, "95 % level", !shape));
        if (f >= c.largestGap.size()) continue;
        const CurveGap& curve = c.largestGap[f];
        // A largest gap at the last pass would only repeat the line above. A negative sample
        // number means there is none to show, and must be caught before it is used as an index.
        if (curve.sample < 0 || c.series[static_cast<std::size_t>(curve.sample)].pass == lastPass) continue;
        const SampleGaps& at = c.series[static_cast<std::size_t>(curve.sample)];
        // The gap is that sample's own, but it is held against the curve-wide level: the largest
        // of many gaps is bigger by chance than a single one, so the one-sample level would call
        // noise a difference too often.
        lines.push_back("  largest gap over the curve: " +
                        FigureLine(std::string(name) + " at pass " + std::to_string(at.pass), name, at.figures[f],
                                   curve.level95,
                                   "95 % level over the " + std::to_string(curve.samples) + " samples", !shape));
    }
    // Shared by the lines below, it says how many replicas got that far, since those that did not
    // are missing from the well-mixed side.
    const std::string equal = "equal conversion " + Short(c.equalConversionTarget) + " (well-mixed pass " +
                              Short(c.equalConversionPass.mean) + ", " +
                              std::to_string(c.equalConversionDistribution.replicas) + " of " +
                              std::to_string(c.wellMixedReplicas) + " well-mixed replicas reached it)";
    for (const ShapeGap& shape : c.equalConversionShapes)
        lines.push_back(FigureLine(shape.figure + " of " + shape.chains + " at " + equal, shape.figure, shape.gap,
                                   shape.gap.level95, "95 % level", true));
    // Only at equal conversion does the distribution get a verdict; the same text for the last
    // pass is asked for without one.
    lines.push_back("distribution of " + c.population + " at " + equal + ": " + DistanceText(c.atEqualConversion, true));
    lines.push_back("distribution of " + c.population + " at pass " + std::to_string(lastPass) +
                    " (equal pass: no verdict on shape): " + DistanceText(c.atEnd, false));
    return lines;
}
