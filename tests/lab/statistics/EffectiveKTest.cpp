// k_eff by conversion bin, with its standard error from the replicas, against
// hand counts.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lab/statistics/EffectiveK.hpp"
#include "tests/support/CaseName.hpp"

namespace {

// A tally with `ends` searching ends and `reactions` reactions in bin 5 only.
RateTally InBinFive(double ends, double reactions) {
    RateTally t;
    t.ends.assign(rateBins, 0);
    t.reactions.assign(rateBins, 0);
    t.ends[5] = ends;
    t.reactions[5] = reactions;
    return t;
}

struct KEffCase {
    const char* name;
    std::vector<std::pair<double, double>> box, wellMixed;  // (ends, reactions) of each replica
    bool estimated;
    double kEff, standardError;  // with k = 2; NaN for none
};

class EffectiveKTest : public testing::TestWithParam<KEffCase> {};

TEST_P(EffectiveKTest, BinFiveByHand) {
    const KEffCase& t = GetParam();
    std::vector<RateTally> box, mixed;
    for (const auto& [e, r] : t.box) box.push_back(InBinFive(e, r));
    for (const auto& [e, r] : t.wellMixed) mixed.push_back(InBinFive(e, r));
    const std::vector<RateBin> bins = EffectiveKBins(box, mixed, 2.0);
    ASSERT_EQ(bins.size(), 1u);
    const RateBin& b = bins[0];
    EXPECT_DOUBLE_EQ(b.conversionLow, 0.1);
    EXPECT_EQ(b.estimated, t.estimated);
    if (std::isnan(t.kEff)) {
        EXPECT_TRUE(std::isnan(b.kEff));
    } else {
        EXPECT_NEAR(b.kEff, t.kEff, 1e-12);
    }
    if (std::isnan(t.standardError)) {
        EXPECT_TRUE(std::isnan(b.kEffStandardError));
    } else {
        EXPECT_NEAR(b.kEffStandardError, t.standardError, 1e-12);
    }
}

const double none = std::nan("");
// Well mixed, four replicas of 1,000 ends and 400 reactions: rate 0.4 with
// no spread. Box rates by hand:
// - equal ends, rates 0.1, 0.2, 0.3: 0.2, the standard error of their mean
//   0.1 / sqrt 3 = 0.0577, so k_eff 2 x 0.2 / 0.4 = 1 +/- 0.2887;
// - ends 50 and 150 with 5 and 45 reactions: 50 / 200 = 0.25, residuals
//   -7.5 and 7.5, se sqrt(2 x 112.5) / 200 = 0.075 (relative 0.3): 1.25 +/-
//   0.375.
// A well-mixed spread adds in quadrature: its replicas 300 and 500 of 1,000
// ends give 0.4 +/- 0.1 (relative 0.25), so 1 +/- sqrt(0.2887^2 + 0.25^2).
INSTANTIATE_TEST_SUITE_P(
    Bins, EffectiveKTest,
    testing::Values(
        KEffCase{"equal_ends", {{100, 10}, {100, 20}, {100, 30}}, {{1000, 400}, {1000, 400}, {1000, 400}, {1000, 400}},
                 true, 1.0, 0.2886751345948129},
        KEffCase{"unequal_ends", {{50, 5}, {150, 45}}, {{1000, 400}, {1000, 400}, {1000, 400}, {1000, 400}}, true,
                 1.25, 0.375},
        KEffCase{"both_spread", {{100, 10}, {100, 20}, {100, 30}}, {{1000, 300}, {1000, 500}}, true, 1.0,
                 std::hypot(0.2886751345948129, 0.25)},
        KEffCase{"no_box_reaction_is_zero_without_error", {{100, 0}, {100, 0}}, {{1000, 400}}, true, 0.0, none},
        KEffCase{"one_box_replica_has_no_spread", {{300, 60}}, {{1000, 400}, {1000, 400}}, false, none, none},
        KEffCase{"too_few_box_ends", {{45, 9}, {45, 9}}, {{1000, 400}, {1000, 400}}, false, none, none},
        KEffCase{"too_few_well_mixed_reactions", {{500, 5}, {500, 5}}, {{1000, 9}}, false, none, none},
        // 7.5 reactions expected at the well-mixed rate of 0.05.
        KEffCase{"too_few_expected_in_the_box", {{75, 2}, {75, 2}}, {{2000, 100}}, false, none, none}),
    CaseName());

// Bins neither side reached are not listed; each bin's replicas are those
// with ends in it.
TEST(EffectiveKBinsTest, OnlyReachedBinsAreListed) {
    RateTally a = InBinFive(100, 10);
    a.ends[7] = 40;
    const std::vector<RateBin> bins = EffectiveKBins({a, InBinFive(100, 30)}, {InBinFive(1000, 400)}, 1.0);
    ASSERT_EQ(bins.size(), 2u);
    EXPECT_EQ(bins[0].boxReplicas, 2);
    EXPECT_DOUBLE_EQ(bins[1].conversionLow, 0.14);
    EXPECT_EQ(bins[1].boxReplicas, 1);
    EXPECT_EQ(bins[1].wellMixedEnds, 0);
    EXPECT_FALSE(bins[1].estimated);
}

}  // namespace
