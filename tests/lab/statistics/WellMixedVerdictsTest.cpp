// The verdicts' sentences from hand-made comparisons.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "lab/statistics/WellMixedVerdicts.hpp"
#include "tests/lab/TestModel.hpp"

namespace {

FigureGap Gap(double box, double boxSe, double mixed, double mixedSe, double level) {
    FigureGap g;
    g.box = Estimate{box, boxSe, 16};
    g.wellMixed = Estimate{mixed, mixedSe, 160};
    g.gap = (box - mixed) / boxSe;
    g.level95 = level;
    return g;
}

bool Has(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

TEST(WellMixedVerdictsTest, GapsInStandardErrorsAgainstTheirLevel) {
    EXPECT_EQ(GapText(Gap(67.9, 2.1, 186, 3, 3.1)), "56.2 standard errors below (95 % level 3.1)");
    EXPECT_EQ(GapText(Gap(1.3, 0.1, 1.2, 0.02, 2.5)), "1 standard errors above (95 % level 2.5), within noise");
    EXPECT_EQ(GapText(Gap(1, 0, 1, 0, 2)), "no gap measurable (no spread over the box's replicas)");
}

WellMixedComparison Comparison(double distance, double noiseMean, double noise95) {
    WellMixedComparison c;
    c.final.pass = 3000;
    // The test model's figures: conversion and pdi.
    c.final.figures = {Gap(0.9, 0.01, 0.99, 0.001, 2.2), Gap(1.3, 0.04, 1.29, 0.01, 2.5)};
    c.population = "all chains";
    c.atEnd = DistributionGap{distance, noiseMean, noise95, 16};
    c.atEqualConversion = DistributionGap{distance, noiseMean, noise95, 16};
    return c;
}

TEST(WellMixedVerdictsTest, OneLinePerFigureWithWhatTheGapMeans) {
    const std::vector<std::string> lines = WellMixedVerdicts(TwoFigureModel(), Comparison(0.05, 0.04, 0.07));
    EXPECT_TRUE(Has(lines, "conversion at pass 3000: box 0.9 +/- 0.01, well-mixed 0.99 +/- 0.001: 9 standard errors "
                           "below (95 % level 2.2): the box reacts more slowly"));
    EXPECT_TRUE(Has(lines, "pdi at pass 3000: box 1.3 +/- 0.04, well-mixed 1.29 +/- 0.01: 0.25 standard errors "
                           "above (95 % level 2.5), within noise"));
    EXPECT_TRUE(Has(lines, "distance 0.05 (noise 0.04, 95 % level 0.07): within noise"));
    EXPECT_FALSE(Has(lines, "at this size"));
}

TEST(WellMixedVerdictsTest, AHighNoiseFloorIsSaidPlainly) {
    EXPECT_TRUE(Has(WellMixedVerdicts(TwoFigureModel(), Comparison(0.45, 0.47, 0.52)),
                    "the final distribution cannot tell the laws apart at this size (noise 0.47 above 0.3): more "
                    "replicas or more beads would"));
    EXPECT_TRUE(Has(WellMixedVerdicts(TwoFigureModel(), Comparison(0.87, 0.63, 0.73)),
                    "even so, the final distribution tells laws apart poorly at this size"));
}

}  // namespace
