// The distance between two pooled chain-length histograms, against hand
// values.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lab/statistics/PooledDistance.hpp"
#include "tests/support/CaseName.hpp"

namespace {

// Feeds PooledDistance pairs of histograms whose index is the chain length and whose entries are
// chain counts, and wants half the sum of the absolute differences of their number fractions. Each
// pair goes through in both orders, so the result must be symmetric even when one histogram is
// longer and the other counts as zero past its end.
struct PooledDistanceCase {
    const char* name;
    std::vector<long> a;
    std::vector<long> b;
    double distance;
};

class PooledDistanceTest : public testing::TestWithParam<PooledDistanceCase> {};

TEST_P(PooledDistanceTest, HalfTheSummedDifferenceOfFractions) {
    const PooledDistanceCase& c = GetParam();
    EXPECT_NEAR(PooledDistance(c.a, c.b), c.distance, 1e-15);
    EXPECT_NEAR(PooledDistance(c.b, c.a), c.distance, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(Histograms, PooledDistanceTest,
                         testing::Values(PooledDistanceCase{"same_shape_other_size", {0, 1, 2}, {0, 3, 6}, 0},
                                         // (1/2, 1/2) against (1, 0).
                                         PooledDistanceCase{"half_moved", {0, 2, 2}, {0, 4}, 0.5},
                                         // (1/4, 3/4, 0) against (0, 1/2, 1/2): (1/4 + 1/4 + 1/2) / 2.
                                         PooledDistanceCase{"longer_tail", {0, 1, 3}, {0, 0, 1, 1}, 0.5},
                                         PooledDistanceCase{"no_overlap", {0, 5}, {0, 0, 0, 7}, 1},
                                         // Length 0 holds no chains and is left out.
                                         PooledDistanceCase{"length_zero_ignored", {9, 1}, {0, 1}, 0}),
                         CaseName());

// With no chains the fractions would be 0/0, so the answer must be NaN; a 0 here would read as two
// equal shapes.
TEST(PooledDistanceTest, NoChainsIsNoDistance) { EXPECT_TRUE(std::isnan(PooledDistance({0, 0}, {0, 1}))); }

}  // namespace
