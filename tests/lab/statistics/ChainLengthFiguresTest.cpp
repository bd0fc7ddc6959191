// Averages of chain-length histograms, against sums worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lab/statistics/ChainLengthFigures.hpp"
#include "tests/support/CaseName.hpp"

namespace {

// Feeds small histograms to FiguresOfLengths and compares the returned figures with hand-worked
// values, one parameter case per histogram. Separate tests cover a histogram with no chain to
// average and the building of a histogram through CountLength.
struct FiguresCase {
    const char* name;
    std::vector<long> counts;  // counts[x]: chains of x beads
    // Shorter chains are left out of the figures: raising this from 1 to 2 on the same counts
    // drops both single beads, so chains falls from 4 to 2 and shortest rises from 1 to 2.
    int minLength;
    // Cases fill these by position, so their order matters. For "mixed", xn is 8 / 4 = 2, xw is 22
    // / 8 = 2.75 and pdi is 2.75 / 2 = 1.375.
    double chains, xn, xw, pdi, longest, shortest;
};

class ChainLengthFiguresTest : public testing::TestWithParam<FiguresCase> {};

TEST_P(ChainLengthFiguresTest, HandSums) {
    const FiguresCase& c = GetParam();
    const ChainLengthFigures f = FiguresOfLengths(c.counts, c.minLength);
    EXPECT_DOUBLE_EQ(f.chains, c.chains);
    EXPECT_DOUBLE_EQ(f.numberAverage, c.xn);
    EXPECT_DOUBLE_EQ(f.weightAverage, c.xw);
    EXPECT_DOUBLE_EQ(f.dispersity, c.pdi);
    EXPECT_DOUBLE_EQ(f.longest, c.longest);
    EXPECT_DOUBLE_EQ(f.shortest, c.shortest);
}

// Lengths 1, 1, 2, 4: sum 8, squares 22. Started only (2 and 4): sum 6, squares 20.
INSTANTIATE_TEST_SUITE_P(
    Histograms, ChainLengthFiguresTest,
    testing::Values(FiguresCase{"mixed", {0, 2, 1, 0, 1}, 1, 4, 2.0, 22.0 / 8, 22.0 / 8 / 2, 4, 1},
                    FiguresCase{"mixed_from_two", {0, 2, 1, 0, 1}, 2, 2, 3.0, 20.0 / 6, 20.0 / 6 / 3, 4, 2},
                    FiguresCase{"all_monomers", {0, 5}, 1, 5, 1, 1, 1, 1, 1},
                    FiguresCase{"one_chain", {0, 0, 0, 0, 0, 0, 0, 1}, 1, 1, 7, 7, 1, 7, 7},
                    // Two chains of 1 and 3: X_n 2, X_w 10/4.
                    FiguresCase{"two_lengths", {0, 1, 0, 1}, 1, 2, 2, 2.5, 1.25, 3, 1}),
    CaseName());

TEST(ChainLengthFigures, NoChainsGiveNotANumber) {
    // The second histogram does hold three chains, but their length 1 is below the minimum of 2,
    // so it must give the same result as the empty one.
    for (const std::vector<long>& counts : {std::vector<long>{}, std::vector<long>{0, 3}}) {
        const ChainLengthFigures f = FiguresOfLengths(counts, 2);
        EXPECT_EQ(f.chains, 0);
        EXPECT_TRUE(std::isnan(f.numberAverage));
        EXPECT_TRUE(std::isnan(f.dispersity));
        EXPECT_TRUE(std::isnan(f.shortest));
    }
}

TEST(ChainLengthFigures, CountLengthGrowsTheHistogram) {
    std::vector<long> counts;
    // The first 3 needs index 3, so the empty vector grows to four entries; 1 and the second 3
    // then fit without growth.
    for (int length : {3, 1, 3}) CountLength(counts, length);
    EXPECT_EQ(counts, (std::vector<long>{0, 1, 0, 2}));
}

}  // namespace
