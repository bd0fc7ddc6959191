// Student's t and the incomplete beta function beneath it, against closed
// forms and the printed tables.
#include <gtest/gtest.h>

#include <cmath>

#include "lab/statistics/StudentT.hpp"
#include "tests/support/CaseName.hpp"

namespace {

constexpr double pi = 3.14159265358979323846;

struct BetaCase {
    const char* name;
    double x, a, b, expected;
};

class IncompleteBetaTest : public testing::TestWithParam<BetaCase> {};

TEST_P(IncompleteBetaTest, ClosedForms) {
    const BetaCase& c = GetParam();
    EXPECT_NEAR(RegularisedIncompleteBeta(c.x, c.a, c.b), c.expected, 1e-12);
}

// I_x(a, 1) = x^a, I_x(1, b) = 1 - (1 - x)^b, I_1/2(a, a) = 1/2, and
// I_x(2, 2) = 3x^2 - 2x^3 (the integral of 6t(1 - t)).
INSTANTIATE_TEST_SUITE_P(
    Forms, IncompleteBetaTest,
    testing::Values(BetaCase{"x_to_the_a", 0.3, 4.5, 1, std::pow(0.3, 4.5)},
                    BetaCase{"one_minus_power", 0.8, 1, 3.5, 1 - std::pow(0.2, 3.5)},
                    BetaCase{"half_of_symmetric", 0.5, 7.25, 7.25, 0.5},
                    BetaCase{"two_two_low", 0.1, 2, 2, 3 * 0.01 - 2 * 0.001},
                    BetaCase{"two_two_high", 0.9, 2, 2, 3 * 0.81 - 2 * 0.729},
                    BetaCase{"ends", 0, 3, 2, 0}, BetaCase{"ends_one", 1, 3, 2, 1}),
    CaseName());

struct QuantileCase {
    const char* name;
    double degrees, expected;  // the 97.5 % quantile, from the printed tables
};

class StudentQuantileTest : public testing::TestWithParam<QuantileCase> {};

TEST_P(StudentQuantileTest, TablesTwoSidedFivePercent) {
    const QuantileCase& c = GetParam();
    EXPECT_NEAR(StudentQuantile(0.975, c.degrees), c.expected, 5e-6 * c.expected);
    EXPECT_NEAR(StudentQuantile(0.025, c.degrees), -c.expected, 5e-6 * c.expected);
}

INSTANTIATE_TEST_SUITE_P(Degrees, StudentQuantileTest,
                         testing::Values(QuantileCase{"one", 1, 12.7062047}, QuantileCase{"two", 2, 4.30265273},
                                         QuantileCase{"three", 3, 3.18244631}, QuantileCase{"seven", 7, 2.36462425},
                                         QuantileCase{"fifteen", 15, 2.13144955},
                                         QuantileCase{"thirty", 30, 2.04227246},
                                         QuantileCase{"many", 1e7, 1.95996409}),
                         CaseName());

// One degree of freedom is Cauchy, 1/2 + atan(t)/pi; two is
// 1/2 + t / (2 sqrt(2 + t^2)).
TEST(StudentCdfTest, OneAndTwoDegreesInClosedForm) {
    for (double t : {-30.0, -2.5, -0.4, 0.0, 0.7, 3.0, 100.0}) {
        EXPECT_NEAR(StudentCdf(t, 1), 0.5 + std::atan(t) / pi, 1e-12) << t;
        EXPECT_NEAR(StudentCdf(t, 2), 0.5 + t / (2 * std::sqrt(2 + t * t)), 1e-12) << t;
    }
}

// The level of n replicas is the quantile at n - 1 degrees; none below 2.
TEST(StudentLevelTest, ByReplicas) {
    EXPECT_NEAR(StudentLevel95(2), 12.7062047, 1e-4);
    EXPECT_NEAR(StudentLevel95(8), 2.36462425, 1e-5);
    EXPECT_TRUE(std::isnan(StudentLevel95(1)));
    EXPECT_TRUE(std::isnan(StudentQuantile(1.0, 3)));
    EXPECT_TRUE(std::isnan(StudentQuantile(0.5, 0)));
}

}  // namespace
