/*
 * Measures how far a predicted curve strays from the box's and puts the result into sentences.
 * Each figure is compared sample by sample from a chosen pass on, with the well-mixed model's
 * error gathered on the same samples, while the test over the whole curve is taken from the
 * comparison already made. Because the kernel model's comparison has the same type as the
 * well-mixed one, its `wellMixed` fields hold the kernel model's numbers.
 */
#include "lab/statistics/KernelModelErrors.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "lab/statistics/WellMixedVerdicts.hpp"

namespace {

const double notANumber = std::numeric_limits<double>::quiet_NaN();

// The precision counts significant digits, not decimals, and large values turn to exponent form:
// 236 at two digits prints as 2.4e+02.
std::string Short(double value, int digits = 3) {
    if (!std::isfinite(value)) return "n/a";
    std::ostringstream out;
    out.precision(digits);
    out << value;
    return out.str();
}

// A negative number brings its own sign; zero and "n/a" get none.
std::string Signed(double value, int digits = 3) { return (value > 0 ? "+" : "") + Short(value, digits); }

// Keeps the value of larger size, and its pass.
void Largest(double value, long pass, double& largest, long& at) {
    // A ratio to a box mean of 0 is not finite and is dropped here. A negative `at` means nothing
    // is kept yet, which has to be tested because `largest` starts as NaN and would lose every
    // comparison. On a tie the earlier pass stays.
    if (!std::isfinite(value)) return;
    if (at < 0 || std::fabs(value) > std::fabs(largest)) {
        largest = value;
        at = pass;
    }
}

// The figures with "pdi" in their name are reported as plain differences, the others as
// percentages of the box.
bool Relative(const std::string& figure) { return figure.find("pdi") == std::string::npos; }

}  // namespace

CurveError CurveErrorOf(const std::string& figure, std::size_t index, const WellMixedComparison& prediction,
                        const WellMixedComparison& wellMixed, long fromPass) {
    CurveError e;
    e.figure = figure;
    e.fromPass = fromPass;
    e.largestRelative = e.largestDifference = notANumber;
    e.wellMixedRelative = e.wellMixedDifference = notANumber;
    long mixedDifferencePass = -1;
    for (std::size_t s = 0; s < prediction.series.size(); ++s) {
        const SampleGaps& sample = prediction.series[s];
        if (sample.pass < fromPass || index >= sample.figures.size()) continue;
        const FigureGap& g = sample.figures[index];
        // A sample lacking either mean is left out of the count too, so `samples` is the right
        // total for `withinTwoSe`.
        if (!std::isfinite(g.box.mean) || !std::isfinite(g.wellMixed.mean)) continue;
        ++e.samples;
        const double difference = g.wellMixed.mean - g.box.mean;
        Largest(difference / g.box.mean, sample.pass, e.largestRelative, e.relativePass);
        Largest(difference, sample.pass, e.largestDifference, e.differencePass);
        // A sample whose gap is not finite still counts in `samples` but never as within.
        if (std::isfinite(g.gap) && std::fabs(g.gap) <= 2) ++e.withinTwoSe;
        // The two comparisons are matched by position in their series, not by pass, so both must
        // hold the same samples in the same order.
        if (s < wellMixed.series.size() && index < wellMixed.series[s].figures.size()) {
            const FigureGap& m = wellMixed.series[s].figures[index];
            Largest((m.wellMixed.mean - m.box.mean) / m.box.mean, sample.pass, e.wellMixedRelative, e.wellMixedPass);
            Largest(m.wellMixed.mean - m.box.mean, sample.pass, e.wellMixedDifference, mixedDifferencePass);
        }
    }
    // This part ignores `fromPass`: NaN and a `gapPass` of -1 remain when the curve has no largest
    // gap.
    e.curveGap.gap = e.curveGap.level95 = notANumber;
    if (index < prediction.largestGap.size()) {
        const CurveGap& curve = prediction.largestGap[index];
        const std::size_t at = static_cast<std::size_t>(curve.sample);
        if (curve.sample >= 0 && at < prediction.series.size() && index < prediction.series[at].figures.size()) {
            // The means come from the sample where the gap is largest; its own gap and level are
            // then replaced by the curve's, since a level for one sample would be too low for a
            // maximum over many.
            e.curveGap = prediction.series[at].figures[index];
            e.curveGap.gap = curve.gap;
            e.curveGap.level95 = curve.level95;
            e.gapPass = prediction.series[at].pass;
        }
    }
    return e;
}

std::vector<std::string> KernelModelFigures(const LabModel& model) {
    // The order of this list, not the model's, sets the order of the result.
    std::vector<std::string> figures;
    for (const char* name : {"conversion", "xn", "pdi", "started_xn", "started_pdi"})
        if (std::find(model.figureNames.begin(), model.figureNames.end(), name) != model.figureNames.end())
            figures.push_back(name);
    return figures;
}

std::vector<std::string> KernelModelLines(const std::vector<CurveError>& errors, const WellMixedComparison& prediction) {
    std::vector<std::string> lines;
    for (const CurveError& e : errors) {
        std::ostringstream line;
        line << e.figure << " from pass " << e.fromPass << ": ";
        if (e.samples == 0) {
            lines.push_back(line.str() + "no sample to compare");
            continue;
        }
        if (Relative(e.figure)) {
            line << "the kernel model within " << Short(100 * std::fabs(e.largestRelative), 2)
                 << " % of the box at every sample (largest " << Signed(100 * e.largestRelative, 2) << " % at pass "
                 << e.relativePass << ")";
        } else {
            line << "the kernel model within " << Short(std::fabs(e.largestDifference), 2)
                 << " of the box at every sample (largest " << Signed(e.largestDifference, 2) << " at pass "
                 << e.differencePass << ")";
        }
        // The well-mixed percentage gets three digits so that an error in the hundreds, such as
        // +235 %, is not printed with an exponent.
        line << ", " << e.withinTwoSe << " of " << e.samples << " samples within 2 box standard errors; the well-mixed model: "
             << (Relative(e.figure) ? Signed(100 * e.wellMixedRelative, 3) + " %" : Signed(e.wellMixedDifference, 2))
             << " at its largest";
        lines.push_back(line.str());
    }
    // The curve's gap doesn't depend on the first pass, so only the errors sharing the first
    // entry's pass print it, once per figure.
    for (const CurveError& e : errors)
        if (e.fromPass == errors.front().fromPass && e.gapPass >= 0)
            lines.push_back(e.figure + " over the curve: largest gap at pass " + std::to_string(e.gapPass) + ": box " +
                            Short(e.curveGap.box.mean) + ", kernel model " + Short(e.curveGap.wellMixed.mean) + ": " +
                            GapText(e.curveGap));
    for (const ShapeGap& shape : prediction.equalConversionShapes)
        lines.push_back(shape.figure + " of " + shape.chains + " at equal conversion " +
                        Short(prediction.equalConversionTarget) + ": box " + Short(shape.gap.box.mean) + " +/- " +
                        Short(shape.gap.box.standardError) + ", kernel model " + Short(shape.gap.wellMixed.mean) +
                        " +/- " + Short(shape.gap.wellMixed.standardError) + ": " + GapText(shape.gap));
    lines.push_back("distribution at equal conversion against the kernel model's: " +
                    DistanceText(prediction.atEqualConversion, true));
    return lines;
}
