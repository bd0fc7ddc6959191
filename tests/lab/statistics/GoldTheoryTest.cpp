// Gold's law for slow initiation against its kinetics: with theta the
// initiators' consumed "time" (I = I0 e^-theta) and r = k_p / k_i, the
// monomers each initiator takes are dM/dtheta = e^-theta + r (1 - e^-theta)
// integrated, so X_n = 1 + (1 - e^-theta) + r (theta - 1 + e^-theta).
#include <gtest/gtest.h>

#include <cmath>

#include "lab/statistics/Theory.hpp"
#include "tests/support/CaseName.hpp"

namespace {

struct GoldCase {
    const char* name;
    double ratio;
    double theta;
};

class GoldTheoryTest : public testing::TestWithParam<GoldCase> {};

TEST_P(GoldTheoryTest, NormalisedWithTheKineticMeanAndWaitingFraction) {
    const GoldCase& c = GetParam();
    const Theory t = GoldTheory(c.ratio, c.theta, "r", "theta");
    double total = 0;
    for (long x = 0; x <= SupportEnd(t) + 10; ++x) total += NumberFraction(t, x);
    EXPECT_NEAR(total, 1, 1e-12);
    EXPECT_NEAR(NumberFraction(t, 1), std::exp(-c.theta), 1e-15);
    const double waitingGone = 1 - std::exp(-c.theta);
    const double xn = 1 + waitingGone + c.ratio * (c.theta - waitingGone);
    EXPECT_NEAR(NumberAverageLength(t), xn, 1e-9 * xn);
    EXPECT_GE(Dispersity(t), 1);
}

INSTANTIATE_TEST_SUITE_P(Rates, GoldTheoryTest,
                         testing::Values(GoldCase{"programs_default_quarter_waiting", 99.9, std::log(4.0)},
                                         GoldCase{"nearly_fast", 2, 1}, GoldCase{"early", 10, 0.5},
                                         GoldCase{"none_started", 50, 0}),
                         CaseName());

TEST(GoldTheoryTest, RefusesARatioOfOneOrLess) {
    EXPECT_THROW(GoldTheory(1, 1, "r", "theta"), std::domain_error);
    EXPECT_THROW(GoldTheory(5, -1, "r", "theta"), std::domain_error);
}

}  // namespace
