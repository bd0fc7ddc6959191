// The Kolmogorov distance of weight fractions, against hand counts.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lab/statistics/WeightCdfDistance.hpp"
#include "tests/support/CaseName.hpp"

namespace {

struct WeightCdfCase {
    const char* name;
    std::vector<long> a, b;
    double expected;
};

class WeightCdfDistanceTest : public testing::TestWithParam<WeightCdfCase> {};

TEST_P(WeightCdfDistanceTest, ByHand) {
    const WeightCdfCase& c = GetParam();
    EXPECT_NEAR(WeightCdfDistance(c.a, c.b), c.expected, 1e-15);
    EXPECT_NEAR(WeightCdfDistance(c.b, c.a), c.expected, 1e-15);
}

// - two monomers and a dimer hold half their beads at length 1, two dimers
//   none: 0.5 at length 1, and both 1 from length 2;
// - a histogram and its double have one shape: 0;
// - a monomer against a trimer: all the weight on either side of length 2: 1;
// - by weight, not by number: nine monomers and a 9-mer (half the beads in
//   each) against one monomer and one 9-mer (a tenth in the monomer):
//   0.5 - 0.1 = 0.4.
INSTANTIATE_TEST_SUITE_P(Pairs, WeightCdfDistanceTest,
                         testing::Values(WeightCdfCase{"monomers_against_dimers", {0, 2, 1}, {0, 0, 2}, 0.5},
                                         WeightCdfCase{"same_shape", {0, 2, 1}, {0, 4, 2}, 0.0},
                                         WeightCdfCase{"apart", {0, 1}, {0, 0, 0, 1}, 1.0},
                                         WeightCdfCase{"by_weight", {0, 9, 0, 0, 0, 0, 0, 0, 0, 1},
                                                       {0, 1, 0, 0, 0, 0, 0, 0, 0, 1}, 0.4}),
                         CaseName());

TEST(WeightCdfDistanceTest, NoChainsNoDistance) {
    EXPECT_TRUE(std::isnan(WeightCdfDistance({0}, {0, 1})));
    EXPECT_TRUE(std::isnan(WeightCdfDistance({}, {0, 1})));
    EXPECT_TRUE(std::isnan(WeightCdfDistanceToLaw({0, 0}, {0, 1})));
}

// A monomer and a dimer (weights 1/3, 2/3) against Flory at p = 1/2, n(x) =
// 2^-x, X_n = 2, weight x 2^-x / 2: 1/4 at 1, 1/2 by 2; the gap is largest at
// length 2, 1 - 1/2.
TEST(WeightCdfDistanceTest, AgainstALawsTable) {
    std::vector<double> flory(80, 0.0);
    for (std::size_t x = 1; x < flory.size(); ++x) flory[x] = std::pow(0.5, static_cast<double>(x));
    EXPECT_NEAR(WeightCdfDistanceToLaw({0, 1, 1}, flory), 0.5, 1e-12);
}

}  // namespace
