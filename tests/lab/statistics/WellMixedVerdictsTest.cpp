// The verdicts' sentences from hand-made comparisons.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "lab/statistics/WellMixedVerdicts.hpp"
#include "tests/lab/support/TestModel.hpp"
#include "tests/support/CaseName.hpp"

namespace {

// Feeds hand-made numbers to GapText, DistanceText and WellMixedVerdicts and checks the sentences
// that come back, with no simulation run. Two tables check single sentences, one for a figure's
// gap and one for a distribution's distance. The last two tests put the same small builders
// together into one whole comparison and look for fragments among its lines, first with 16 box
// replicas and then with 2. The inputs are chosen so that each printed number can be worked out by
// hand.
FigureGap Gap(double box, double boxSe, double mixed, double mixedSe, double level, long boxReplicas = 16) {
    FigureGap g;
    g.box = Estimate{box, boxSe, boxReplicas};
    g.wellMixed = Estimate{mixed, mixedSe, 160};
    // The gap is signed and counted in the box's standard errors alone: (67.9 - 186) / 2.1 =
    // -56.2, printed as "56.2 standard errors below". A box without spread gives NaN instead of a
    // division by zero, which the no_spread case needs.
    g.gap = boxSe > 0 ? (box - mixed) / boxSe : std::nan("");
    g.level95 = level;
    return g;
}

// Finds the text anywhere inside a single line, so a fragment that runs over two verdict lines is
// not found.
bool Has(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

struct GapTextCase {
    const char* name;
    FigureGap gap;
    const char* text;
};

class GapTextTest : public testing::TestWithParam<GapTextCase> {};

// The whole sentence must match, so a change of wording, rounding or punctuation in GapText has to
// be repeated in the table.
TEST_P(GapTextTest, Sentence) { EXPECT_EQ(GapText(GetParam().gap), GetParam().text); }

// Within the level the test says what it would see 80 % of the time:
// (level + 0.8416) x box se, here (2.5 + 0.8416) x 0.1 = 0.334.
INSTANTIATE_TEST_SUITE_P(
    Gaps, GapTextTest,
    testing::Values(
        GapTextCase{"beyond", Gap(67.9, 2.1, 186, 3, 3.1), "56.2 standard errors below (95 % level 3.1): beyond noise"},
        GapTextCase{"within_with_its_power", Gap(1.3, 0.1, 1.2, 0.02, 2.5),
                    "1 standard errors above (95 % level 2.5): within noise; it would see a difference of 0.334 or "
                    "more"},
        GapTextCase{"no_spread", Gap(1, 0, 1, 0, 2), "no gap measurable (no spread over the box's replicas)"},
        GapTextCase{"too_few_replicas", Gap(0.5, 0.001, 0.6, 0.01, 12.7, 2),
                    "100 standard errors below (95 % level 12.7): no verdict from 2 box replicas: a verdict needs 8 "
                    "or more (--replicas 8)"},
        GapTextCase{"unbounded_level", Gap(1, 0.1, 1.1, 0.01, std::numeric_limits<double>::infinity()),
                    "1 standard errors below (95 % level n/a): cannot tell at this size (the level is unbounded)"}),
    CaseName());

// Only the Kolmogorov figures and the replica count vary between cases. The total variation
// figures stay fixed at 0.5, 0.45 and 0.55, because DistanceTextTest looks for exactly these in
// every case.
DistributionGap Distances(double kolmogorov, double level, double spread, long replicas = 16) {
    DistributionGap d;
    d.distance = 0.5;
    d.noiseMean = 0.45;
    d.noise95 = 0.55;
    d.replicas = replicas;
    d.kolmogorov = kolmogorov;
    d.kolmogorovNoiseMean = level / 2;
    d.kolmogorov95 = level;
    d.kolmogorovNoiseSpread = spread;
    return d;
}

// Here the text is only the opening of the sentence, up to the end of the Kolmogorov part; the
// test checks the rest itself.
struct DistanceTextCase {
    const char* name;
    DistributionGap gap;
    const char* text;
};

class DistanceTextTest : public testing::TestWithParam<DistanceTextCase> {};

TEST_P(DistanceTextTest, Sentence) {
    const std::string text = DistanceText(GetParam().gap, true);
    // Compares as many characters as the case gives. A result shorter than that fails the
    // comparison, since substr stops at the end of the string.
    EXPECT_EQ(text.substr(0, std::string(GetParam().text).size()), GetParam().text) << text;
    // The total variation part must follow whatever the Kolmogorov part says, even where there are
    // too few replicas for a verdict.
    EXPECT_NE(text.find("; total variation 0.5 (noise 0.45, 95 % level 0.55)"), std::string::npos) << text;
}

// The test would see 80 % of the time its level plus 0.8416 of its null
// spread: 0.08 + 0.8416 x 0.02 = 0.0968 (seen), 0.2 + 0.8416 x 0.05 = 0.242
// (above the 0.15 that tells laws apart).
INSTANTIATE_TEST_SUITE_P(
    Distances, DistanceTextTest,
    testing::Values(DistanceTextCase{"beyond", Distances(0.284, 0.178, 0.03),
                                     "Kolmogorov distance of the weight fractions 0.284 (95 % level 0.178): beyond "
                                     "noise, the shapes differ"},
                    DistanceTextCase{"within_with_its_power", Distances(0.05, 0.08, 0.02),
                                     "Kolmogorov distance of the weight fractions 0.05 (95 % level 0.08): within "
                                     "noise; it would see a distance of 0.0968 or more"},
                    DistanceTextCase{"powerless", Distances(0.1, 0.2, 0.05),
                                     "Kolmogorov distance of the weight fractions 0.1 (95 % level 0.2): cannot tell "
                                     "at this size: it would see only a distance of 0.242 or more"},
                    DistanceTextCase{"too_few_replicas", Distances(0.4, 0.2, 0.05, 3),
                                     "Kolmogorov distance of the weight fractions 0.4 (95 % level 0.2): no verdict "
                                     "from 3 box replicas"}),
    CaseName());

// The largest gap over 30 samples, at the first sample, with its curve-wide
// level in that sample's units.
CurveGap Curve(double gap, double level) {
    CurveGap g;
    // An index into the comparison's series, not a pass: in Comparison the first sample is the one
    // at pass 100, so the line reads "at pass 100".
    g.sample = 0;
    g.gap = gap;
    g.level95 = level;
    g.samples = 30;
    return g;
}

// A whole comparison whose parts agree with each other. The replica count goes into every gap and
// distance, so Comparison(2) keeps all the means and levels and changes only whether they may
// carry a verdict.
WellMixedComparison Comparison(long boxReplicas = 16) {
    WellMixedComparison c;
    c.boxReplicas = boxReplicas;
    c.wellMixedReplicas = 160;
    c.final.pass = 3000;
    // The test model's figures: conversion and pdi.
    c.final.figures = {Gap(0.9, 0.01, 0.99, 0.001, 2.2, boxReplicas), Gap(1.3, 0.04, 1.29, 0.01, 2.5, boxReplicas)};
    SampleGaps early;
    early.pass = 100;
    early.figures = {Gap(0.2, 0.01, 0.3, 0.002, 2.1, boxReplicas), Gap(1.1, 0.02, 1.2, 0.01, 2.3, boxReplicas)};
    SampleGaps last;
    last.pass = 3000;
    // The series ends with the same figures as the final ones, as both describe pass 3000.
    last.figures = c.final.figures;
    c.series = {early, last};
    // One entry per figure, in the order of the figures above. The gaps repeat the early sample's:
    // (0.2 - 0.3) / 0.01 = -10 and (1.1 - 1.2) / 0.02 = -5.
    c.largestGap = {Curve(-10, 3.2), Curve(-5, 3.0)};
    c.population = "all chains";
    // The distance 0.3 lies beyond its level 0.2, yet at equal pass the line must give no verdict;
    // the next one, 0.05 under 0.08, is at equal conversion and does get one.
    c.atEnd = Distances(0.3, 0.2, 0.03, boxReplicas);
    c.atEqualConversion = Distances(0.05, 0.08, 0.02, boxReplicas);
    c.equalConversionTarget = 0.9;
    c.equalConversionPass = Estimate{2100, 30, 160};
    // Fewer than the 160 well-mixed replicas, so that the line has to say "158 of 160" reached the
    // target.
    c.equalConversionDistribution.replicas = 158;
    c.equalConversionShapes = {ShapeGap{"pdi", "all chains", Gap(1.3, 0.04, 1.5, 0.01, 2.4, boxReplicas)}};
    return c;
}

TEST(WellMixedVerdictsTest, OneLinePerFigureShapesAtEqualConversion) {
    const std::vector<std::string> lines = WellMixedVerdicts(TwoFigureModel(), Comparison());
    EXPECT_TRUE(Has(lines, "conversion at pass 3000: box 0.9 +/- 0.01, well-mixed 0.99 +/- 0.001: 9 standard errors "
                           "below (95 % level 2.2): the box reacts more slowly"));
    EXPECT_TRUE(Has(lines, "  largest gap over the curve: conversion at pass 100: box 0.2 +/- 0.01, well-mixed 0.3 "
                           "+/- 0.002: 10 standard errors below (95 % level over the 30 samples 3.2): the box reacts "
                           "more slowly"));
    // A PDI at equal pass is a figure, not a verdict; at equal conversion it is.
    EXPECT_TRUE(Has(lines, "pdi at pass 3000 (equal pass, where the conversions differ: no verdict on shape): box "
                           "1.3 +/- 0.04, well-mixed 1.29 +/- 0.01: 0.25 standard errors above (95 % level 2.5)"));
    // A colon after the level would introduce a verdict, so its absence shows that the sentence
    // stops at the figures.
    EXPECT_FALSE(Has(lines, "0.25 standard errors above (95 % level 2.5):"));
    EXPECT_TRUE(Has(lines, "pdi of all chains at equal conversion 0.9 (well-mixed pass 2100, 158 of 160 well-mixed "
                           "replicas reached it): box 1.3 +/- 0.04, well-mixed 1.5 +/- 0.01: 5 standard errors below "
                           "(95 % level 2.4): the box's distribution is narrower"));
    EXPECT_TRUE(Has(lines, "distribution of all chains at equal conversion 0.9 (well-mixed pass 2100, 158 of 160 "
                           "well-mixed replicas reached it): Kolmogorov distance of the weight fractions 0.05 (95 % "
                           "level 0.08): within noise"));
    EXPECT_TRUE(Has(lines, "distribution of all chains at pass 3000 (equal pass: no verdict on shape): Kolmogorov "
                           "distance of the weight fractions 0.3 (95 % level 0.2); total variation"));
    // "no verdict from" is the refusal for too few replicas; the "no verdict on shape" of the
    // equal-pass lines does not match it.
    EXPECT_FALSE(Has(lines, "no verdict from"));
}

TEST(WellMixedVerdictsTest, FewReplicasGiveNoVerdictAndSaySo) {
    const std::vector<std::string> lines = WellMixedVerdicts(TwoFigureModel(), Comparison(2));
    // Stops the test here if there are no lines, because front() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "no verdict from 2 box replicas: a verdict needs 8 or more (--replicas 8)");
    // The conversion gap is still -9 against a level of 2.2, which with 16 replicas gives this
    // very verdict.
    EXPECT_FALSE(Has(lines, "the box reacts more slowly"));
    // "Within noise" is a verdict too, so two replicas must not yield it either.
    EXPECT_FALSE(Has(lines, "within noise"));
}

}  // namespace
