// The pieces of the comparison with the well-mixed model, against hand
// values and against the t distribution.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "lab/core/RateTally.hpp"
#include "lab/statistics/WellMixedComparison.hpp"
#include "tests/support/CaseName.hpp"

namespace {

// Samples of n normal values against the many others: their gap in their own
// standard error is t-distributed with n - 1 degrees of freedom, widened by
// sqrt(1 + n / rest) for the rest's own noise. t(7) has 95 % of |t| below
// 2.365.
TEST(GapLevelTest, NormalValuesGiveTheStudentLevel) {
    std::mt19937 engine(4);
    std::normal_distribution<double> normal(3.0, 2.0);
    std::vector<double> values(4000);
    for (double& v : values) v = normal(engine);
    const double level = GapLevel95(values, 8, 17, 20000);
    // The 95 % quantile of 20,000 draws is known to about 1 %.
    EXPECT_NEAR(level, 2.365 * std::sqrt(1 + 8.0 / 3992), 0.05);
}

TEST(GapLevelTest, TooFewValuesOrNaNsLeaveNoLevel) {
    const double nan = std::nan("");
    EXPECT_TRUE(std::isnan(GapLevel95({1, 2, 3, 4, 5}, 4, 1)));         // 4 + 2 values needed
    EXPECT_TRUE(std::isnan(GapLevel95({1, 2, 3, nan, nan, 4}, 3, 1)));  // 4 finite of 5 needed
    EXPECT_TRUE(std::isnan(GapLevel95({1, 2, 3, 4, 5, 6, 7}, 1, 1)));   // no spread in one value
    EXPECT_FALSE(std::isnan(GapLevel95({1, 2, 3, 4, 5}, 3, 1)));
}

// A reference of identical replicas has no noise; one with the measured
// side's own shape is no distance.
TEST(DistributionGapTest, IdenticalReplicasHaveNoNoise) {
    const std::vector<std::vector<long>> reference(20, std::vector<long>{0, 2, 1});
    const std::vector<std::vector<long>> measured(4, std::vector<long>{0, 4, 2});
    const DistributionGap g = DistributionGapOf(measured, reference, 3);
    EXPECT_EQ(g.distance, 0);
    EXPECT_EQ(g.noiseMean, 0);
    EXPECT_EQ(g.noise95, 0);
    EXPECT_EQ(g.replicas, 4);
}

// 200 replicas of two kinds, half (1 monomer) and half (1 dimer): a subset
// of 2 is two alike with chance 1/2 - 1/(2 x 199), and then lies 100/198
// from the other 198 (98 of its kind, 100 of the other), else at 0.
TEST(DistributionGapTest, NoiseOfMixedReplicas) {
    std::vector<std::vector<long>> reference;
    for (int r = 0; r < 200; ++r) reference.push_back(r % 2 ? std::vector<long>{0, 1} : std::vector<long>{0, 0, 1});
    const std::vector<std::vector<long>> measured = {{0, 1}, {0, 0, 1}};
    const DistributionGap g = DistributionGapOf(measured, reference, 5, 4000);
    EXPECT_EQ(g.distance, 0);
    const double alike = 0.5 - 0.5 / 199;
    const double apart = 100.0 / 198;
    EXPECT_NEAR(g.noiseMean, alike * apart, 4 * apart * std::sqrt(alike * (1 - alike) / 4000));
    EXPECT_NEAR(g.noise95, apart, 1e-12);
}

struct RateBinCase {
    const char* name;
    double conversion;
    int bin;
};

class RateBinTest : public testing::TestWithParam<RateBinCase> {};

TEST_P(RateBinTest, BinsOfAFiftieth) { EXPECT_EQ(RateBinOf(GetParam().conversion), GetParam().bin); }

INSTANTIATE_TEST_SUITE_P(Conversions, RateBinTest,
                         testing::Values(RateBinCase{"zero", 0, 0}, RateBinCase{"just_below_a_fiftieth", 0.0199, 0},
                                         RateBinCase{"a_fiftieth", 0.02, 1}, RateBinCase{"half", 0.5, 25},
                                         RateBinCase{"one", 1.0, rateBins - 1}, RateBinCase{"nan", std::nan(""), 0}),
                         CaseName());

// Each pass counts its reactions against the ends searching at its start,
// in the bin of the conversion at its start.
TEST(RateTallyTest, PassesGoToTheBinOfTheirStart) {
    RateTally t;
    t.Add(ReactionCount{0.10, 8, 0}, ReactionCount{0.13, 6, 3});
    t.Add(ReactionCount{0.13, 6, 3}, ReactionCount{0.135, 6, 4});
    t.Add(ReactionCount{0.135, 6, 4}, ReactionCount{0.15, 5, 6});
    EXPECT_EQ(t.ends[5], 8);
    EXPECT_EQ(t.reactions[5], 3);
    EXPECT_EQ(t.ends[6], 12);
    EXPECT_EQ(t.reactions[6], 3);
    RateTally sum;
    sum.Add(t);
    sum.Add(t);
    EXPECT_EQ(sum.ends[6], 24);
    EXPECT_EQ(sum.reactions[5], 6);
}

}  // namespace
