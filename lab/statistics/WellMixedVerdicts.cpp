#include "lab/statistics/WellMixedVerdicts.hpp"

#include <cmath>
#include <sstream>

namespace {

// Three significant digits: what a student compares by eye.
std::string Short(double value) {
    if (!std::isfinite(value)) return "n/a";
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
    if (figure == "molecules") return below ? "the box reacts faster" : "the box reacts more slowly";
    if (figure == "waiting_fraction") return below ? "the box's initiators start faster" : "they start more slowly";
    return below ? "the box is lower" : "the box is higher";
}

std::string FigureLine(const std::string& figure, long pass, const FigureGap& g) {
    std::ostringstream line;
    line << figure << " at pass " << pass << ": box " << Short(g.box.mean) << " +/- " << Short(g.box.standardError)
         << ", well-mixed " << Short(g.wellMixed.mean) << " +/- " << Short(g.wellMixed.standardError) << ": "
         << GapText(g);
    if (std::isfinite(g.gap) && std::isfinite(g.level95) && std::fabs(g.gap) > g.level95)
        line << ": " << Meaning(figure, g.gap);
    return line.str();
}

// "distance 0.02 (noise 0.01, 95 % level 0.03): beyond noise"; no verdict
// where either is unmeasured.
std::string DistanceText(const DistributionGap& g) {
    std::string text = "distance " + Short(g.distance) + " (noise " + Short(g.noiseMean) + ", 95 % level " +
                       Short(g.noise95) + ")";
    if (std::isfinite(g.distance) && std::isfinite(g.noise95))
        text += g.distance <= g.noise95 ? ": within noise" : ": beyond noise";
    return text;
}

}  // namespace

std::string GapText(const FigureGap& g) {
    if (!std::isfinite(g.gap)) return "no gap measurable (no spread over the box's replicas)";
    std::ostringstream text;
    const double size = std::fabs(g.gap);
    text << Short(size) << " standard errors " << (g.gap < 0 ? "below" : "above") << " (95 % level "
         << Short(g.level95) << ")";
    if (std::isfinite(g.level95) && size <= g.level95) text << ", within noise";
    return text.str();
}

std::vector<std::string> WellMixedVerdicts(const LabModel& model, const WellMixedComparison& c) {
    std::vector<std::string> lines;
    // The panel's conversion, X_n and PDI: what the programs show.
    for (const char* name : {"conversion", "xn", "pdi"}) {
        std::size_t f = 0;
        while (f < model.figureNames.size() && model.figureNames[f] != name) ++f;
        if (f == model.figureNames.size() || f >= c.final.figures.size()) continue;
        const long lastPass = c.series.empty() ? c.final.pass : c.series.back().pass;
        lines.push_back(FigureLine(name, lastPass, c.final.figures[f]));
        const int s = f < c.largestGapSample.size() ? c.largestGapSample[f] : -1;
        if (s >= 0 && c.series[static_cast<std::size_t>(s)].pass != lastPass) {
            const SampleGaps& at = c.series[static_cast<std::size_t>(s)];
            lines.push_back("  largest gap: " + FigureLine(name, at.pass, at.figures[f]));
        }
    }
    lines.push_back("final distribution of " + c.population + " against the well-mixed one: " +
                    DistanceText(c.atEnd));
    lines.push_back("at equal conversion (" + Short(c.equalConversionTarget) + ", well-mixed pass " +
                    Short(c.equalConversionPass.mean) + "): " + DistanceText(c.atEqualConversion));
    if (std::isfinite(c.atEnd.noiseMean) && c.atEnd.noiseMean > distinguishableNoise) {
        const bool beyond = std::isfinite(c.atEnd.distance) && c.atEnd.distance > c.atEnd.noise95;
        lines.push_back(std::string(beyond ? "even so, the final distribution tells laws apart poorly at this size"
                                           : "the final distribution cannot tell the laws apart at this size") +
                        " (noise " + Short(c.atEnd.noiseMean) + " above " + Short(distinguishableNoise) +
                        "): more replicas or more beads would sharpen it; the curves in time above can");
    }
    return lines;
}
