// Mean, standard error of the mean and count across replicas.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "lab/statistics/Estimate.hpp"
#include "tests/support/CaseName.hpp"

namespace {

// Checks EstimateOf on short lists, from ordinary values down to an empty one. NaN entries count
// as absent, so a list of nothing but NaN must give the same estimate as an empty list. This
// constant serves both as such an input and as the mark of an expected NaN.
const double nanValue = std::numeric_limits<double>::quiet_NaN();

struct EstimateCase {
    const char* name;
    std::vector<double> values;
    double mean;
    double standardError;  // NaN: expected NaN
    // Values that entered the mean, not the list's size: 1, NaN, 2 gives 2.
    long count;
};

class EstimateTest : public testing::TestWithParam<EstimateCase> {};

TEST_P(EstimateTest, HandValues) {
    const EstimateCase& c = GetParam();
    const Estimate e = EstimateOf(c.values);
    EXPECT_EQ(e.count, c.count);
    // NaN compares unequal even to itself, so an expected NaN needs its own check.
    if (std::isnan(c.mean))
        EXPECT_TRUE(std::isnan(e.mean));
    else
        EXPECT_DOUBLE_EQ(e.mean, c.mean);
    // Tested apart from the mean because a single value has a mean (3) but no spread to take an
    // error from.
    if (std::isnan(c.standardError))
        EXPECT_TRUE(std::isnan(e.standardError));
    else
        EXPECT_DOUBLE_EQ(e.standardError, c.standardError);
}

// 1, 2, 3, 4: mean 2.5, sample variance 5/3, standard error sqrt(5/3 / 4).
// Two values a and b: standard error |a - b| / 2.
INSTANTIATE_TEST_SUITE_P(Values, EstimateTest,
                         testing::Values(EstimateCase{"four", {1, 2, 3, 4}, 2.5, std::sqrt(5.0 / 12.0), 4},
                                         EstimateCase{"two", {1.0, 2.0}, 1.5, 0.5, 2},
                                         EstimateCase{"equal", {7, 7, 7}, 7, 0, 3},
                                         EstimateCase{"nan_left_out", {1.0, nanValue, 2.0}, 1.5, 0.5, 2},
                                         EstimateCase{"one", {3}, 3, nanValue, 1},
                                         EstimateCase{"none", {}, nanValue, nanValue, 0},
                                         EstimateCase{"only_nan", {nanValue, nanValue}, nanValue, nanValue, 0}),
                         CaseName());

}  // namespace
