// Conversion stages by hand: stage s holds an unreacted fraction u in
// (2^(-(s+1)/2), 2^(-s/2)], decided exactly at the edges.
#include <gtest/gtest.h>

#include "lab/well_mixed/ConversionStages.hpp"
#include "tests/support/CaseName.hpp"

namespace {

struct StageCase {
    const char* name;
    long unreacted, total;
    int stage;
};

class ConversionStageTest : public testing::TestWithParam<StageCase> {};

TEST_P(ConversionStageTest, StageIsTheHalvingsOfTheUnreactedFraction) {
    const StageCase& c = GetParam();
    EXPECT_EQ(ConversionStageOf(c.unreacted, c.total), c.stage);
}

// u = 1 is stage 0; u = 1/2 (u^2 = 2^-2) is stage 2's top edge, 151/300
// just above it stage 1; 71/100 (u^2 = 0.5041 > 1/2) is still stage 0 and
// 70/100 (0.49) stage 1; 1/4 opens stage 4; 300 beads with 5 molecules left,
// u^2 = 1/3600, lie between 2^-12 and 2^-11: stage 11; none left is the
// last stage; and half of 4 x 10^9, whose square shifted by the stages'
// powers of two needs more than 64 bits, is stage 2 as 150 of 300 is.
INSTANTIATE_TEST_SUITE_P(
    HandCounts, ConversionStageTest,
    testing::Values(StageCase{"nothing_reacted", 300, 300, 0}, StageCase{"no_beads", 0, 0, 0},
                    StageCase{"u_71_of_100", 71, 100, 0}, StageCase{"u_70_of_100", 70, 100, 1},
                    StageCase{"u_half", 150, 300, 2}, StageCase{"u_just_above_half", 151, 300, 1},
                    StageCase{"u_quarter", 75, 300, 4}, StageCase{"five_molecules_of_300", 5, 300, 11},
                    StageCase{"none_left", 0, 300, conversionStages - 1},
                    StageCase{"half_of_four_billion", 2000000000L, 4000000000L, 2}),
    CaseName());

TEST(ConversionStageBounds, EachStageEndsWhereTheNextBegins) {
    EXPECT_EQ(ConversionStageFrom(0), 0);
    EXPECT_DOUBLE_EQ(ConversionStageFrom(2), 0.5);
    EXPECT_DOUBLE_EQ(ConversionStageFrom(4), 0.75);
    EXPECT_NEAR(ConversionStageFrom(1), 0.29289321881, 1e-10);
    for (int s = 0; s + 1 < conversionStages; ++s) EXPECT_EQ(ConversionStageTo(s), ConversionStageFrom(s + 1));
    EXPECT_EQ(ConversionStageTo(conversionStages - 1), 1);
}

}  // namespace
