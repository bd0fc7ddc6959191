// The live distribution's bins and the fractions in them, counted by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lab/watch/LengthBins.hpp"
#include "tests/support/CaseName.hpp"

namespace {

struct BinsCase {
    std::string name;
    long chains;
    int first, last;
    int width;
    std::vector<double> edges;
};

class BinsForTest : public testing::TestWithParam<BinsCase> {};

TEST_P(BinsForTest, SuitTheCountOfChains) {
    const BinsCase& c = GetParam();
    const LengthBins bins = BinsFor(c.chains, c.first, c.last);
    EXPECT_EQ(bins.edges, c.edges);
    if (!c.edges.empty()) {
        EXPECT_EQ(bins.width, c.width);
    }
}

// Rice's rule, 2 n^(1/3) bins, rounded, over the lengths first .. last; the
// width the smallest whole number that covers them in so many.
INSTANTIATE_TEST_SUITE_P(
    Counts, BinsForTest,
    testing::Values(
        // 2 x 5^(1/3) = 3.42: 3 bins over 39 lengths, 13 each.
        BinsCase{"five_chains", 5, 2, 40, 13, {1.5, 14.5, 27.5, 40.5}},
        // 2 x 1 = 2 bins wanted, but one length: one bin of one.
        BinsCase{"one_chain_one_length", 1, 1, 1, 1, {0.5, 1.5}},
        // 2 x 300^(1/3) = 13.4: more bins than lengths, one a length.
        BinsCase{"many_chains_few_lengths", 300, 1, 4, 1, {0.5, 1.5, 2.5, 3.5, 4.5}},
        // 2 x 18^(1/3) = 5.24: 5 bins over 120 lengths, 24 each.
        BinsCase{"eighteen_molecules", 18, 1, 120, 24, {0.5, 24.5, 48.5, 72.5, 96.5, 120.5}},
        // 2 x 100^(1/3) = 9.28: 9 bins wanted over 49 lengths, 6 each, 9 bins.
        BinsCase{"hundred_chains", 100, 2, 50, 6, {1.5, 7.5, 13.5, 19.5, 25.5, 31.5, 37.5, 43.5, 49.5, 55.5}},
        BinsCase{"no_chains", 0, 1, 10, 1, {}}),
    CaseName());

TEST(LengthBins, FindsTheBinOfALength) {
    const LengthBins bins = BinsFor(5, 2, 40);  // [2, 14], [15, 27], [28, 40]
    EXPECT_EQ(bins.BinOf(1), -1);
    EXPECT_EQ(bins.BinOf(2), 0);
    EXPECT_EQ(bins.BinOf(14), 0);
    EXPECT_EQ(bins.BinOf(15), 1);
    EXPECT_EQ(bins.BinOf(40), 2);
    EXPECT_EQ(bins.BinOf(41), -1);
}

TEST(FractionPerLength, DividesEachBinsShareByItsWidth) {
    // Chains of 2 beads or more: two of 2, one of 3, one of 4 (and three of
    // 1, not counted); bins [2, 3] and [4, 5].
    LengthBins bins;
    bins.first = 2;
    bins.width = 2;
    bins.edges = {1.5, 3.5, 5.5};
    EXPECT_EQ(FractionPerLength({0, 3, 2, 1, 1}, bins), (std::vector<double>{3.0 / 4 / 2, 1.0 / 4 / 2}));
}

TEST(FractionPerLength, CountsChainsBeyondTheBinsInTheTotal) {
    // One chain of 2 and three of 7; bins of one length, 1 .. 3.
    const LengthBins bins = BinsFor(300, 1, 3);
    EXPECT_EQ(FractionPerLength({0, 0, 1, 0, 0, 0, 0, 3}, bins), (std::vector<double>{0, 0.25, 0}));
    EXPECT_EQ(FractionPerLength({}, bins), (std::vector<double>{0, 0, 0})) << "no chains";
}

TEST(CumulativeWeight, GathersTheBeadsByLength) {
    // Two monomers and a dimer: 4 beads, half of them in monomers.
    EXPECT_EQ(CumulativeWeight({0, 2, 1}, 1, 3), (std::vector<double>{0, 0.5, 1, 1}));
    // From 2 beads on: the dimer alone, then a trimer: 2 + 3 beads.
    EXPECT_EQ(CumulativeWeight({0, 2, 1, 1}, 2, 3), (std::vector<double>{0, 0, 0.4, 1}));
    EXPECT_TRUE(CumulativeWeight({0, 0}, 1, 3).empty()) << "no chains";
    // A law's fractions: a half of monomers and a half of dimers, 1 + 2 beads.
    EXPECT_EQ(CumulativeWeightOfFractions({0, 0.5, 0.5}, 1, 2), (std::vector<double>{0, 1.0 / 3, 1}));
}

TEST(LengthHolding, IsWhereTheShareIsGathered) {
    const std::vector<double> law = {0, 0.5, 0.3, 0.2};
    EXPECT_EQ(LengthHolding(law, 1, 0.5), 1);
    EXPECT_EQ(LengthHolding(law, 1, 0.8), 2);
    EXPECT_EQ(LengthHolding(law, 1, 0.99), 3);
    EXPECT_EQ(LengthHolding(law, 2, 0.6), 2) << "0.3 of the 0.5 from length 2 on";
}

}  // namespace
