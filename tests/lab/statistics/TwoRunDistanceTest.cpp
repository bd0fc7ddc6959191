// The distance between two runs' final distributions and its permutation
// floor: hand-counted distances, floors that tell one distribution from two,
// and the verdicts of the Kolmogorov test with its power.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "lab/statistics/TwoRunDistance.hpp"
#include "tests/support/CaseName.hpp"

namespace {

struct TwoRunDistanceCase {
    std::string name;
    std::vector<long> a, b;
    double distance;
};

class HistogramDistanceTest : public ::testing::TestWithParam<TwoRunDistanceCase> {};

TEST_P(HistogramDistanceTest, HalfTheSummedDifferenceOfFractions) {
    EXPECT_DOUBLE_EQ(HistogramDistance(GetParam().a, GetParam().b), GetParam().distance);
}

INSTANTIATE_TEST_SUITE_P(Cases, HistogramDistanceTest,
                         ::testing::Values(TwoRunDistanceCase{"Same", {0, 2, 2}, {0, 2, 2}, 0.0},
                                           // Fractions, not counts: twice the chains, the same shape.
                                           TwoRunDistanceCase{"SameShapeTwiceTheChains", {0, 1, 3}, {0, 2, 6}, 0.0},
                                           TwoRunDistanceCase{"Disjoint", {0, 4}, {0, 0, 4}, 1.0},
                                           // (1/2, 1/2) against (1/4, 3/4): half of 1/4 + 1/4.
                                           TwoRunDistanceCase{"Quarter", {0, 1, 1}, {0, 1, 3}, 0.25},
                                           // A longer histogram: the lengths past the other's end count 0 there.
                                           TwoRunDistanceCase{"DifferentEnds", {0, 2}, {0, 1, 0, 1}, 0.5}),
                         CaseName());

TEST(HistogramDistance, EmptyOrNegativeHistogramsAreRefused) {
    EXPECT_THROW(HistogramDistance({0, 0}, {0, 1}), std::invalid_argument);
    EXPECT_THROW(HistogramDistance({0, 1}, {0, -1, 2}), std::invalid_argument);
}

// Replicas of `chains` chains each (40 by default), lengths drawn from a
// geometric law of mean 1 + q / (1 - q) on a fixed seed.
std::vector<std::vector<long>> Replicas(int count, double q, unsigned seed, int chains = 40) {
    std::mt19937 generator(seed);
    std::geometric_distribution<int> extra(1 - q);
    std::vector<std::vector<long>> replicas;
    for (int r = 0; r < count; ++r) {
        std::vector<long> h(200, 0);
        for (int c = 0; c < chains; ++c) ++h[static_cast<std::size_t>(1 + std::min(extra(generator), 198))];
        replicas.push_back(h);
    }
    return replicas;
}

// The test's statistic by hand: two monomers and a dimer hold their beads
// half and half, W(1) = 1/2, W(2) = 1; a monomer and a trimer a quarter and
// three quarters, W(1) = W(2) = 1/4, W(3) = 1: the largest gap is 3/4, at 2.
// Total variation of the number fractions: 2/3 and 1/3 against 1/2, 0, 1/2.
TEST(CompareReplicaHistograms, TheStatisticIsTheKolmogorovDistanceOfTheWeightFractions) {
    const TwoRunDistance d = CompareReplicaHistograms({{0, 2, 1}}, {{0, 1, 0, 1}}, 3, 10);
    EXPECT_DOUBLE_EQ(d.kolmogorov, 0.75);
    EXPECT_DOUBLE_EQ(d.distance, 0.5);
    EXPECT_EQ(d.replicas, 1);
}

class VerdictCase {
public:
    std::string name;
    std::vector<std::vector<long>> a, b;
    std::string verdict;
};

void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name; }

class TwoRunVerdictTest : public ::testing::TestWithParam<VerdictCase> {};

// Every verdict is the Kolmogorov test's against its level, with its power:
// below 8 replicas in either run none; a test that would not see a distance
// of 0.15 (VerdictRules.hpp) cannot tell.
TEST_P(TwoRunVerdictTest, SaysWhatItsTestCanTell) {
    const TwoRunDistance d = CompareReplicaHistograms(GetParam().a, GetParam().b, 5);
    EXPECT_EQ(Verdict(d), GetParam().verdict)
        << d.kolmogorov << " against " << d.kolmogorov95 << ", would see " << Detectable(d);
    if (GetParam().verdict == "within noise") {
        EXPECT_LE(Detectable(d), 0.15);
    }
    if (GetParam().verdict == "cannot tell at this size") {
        EXPECT_GT(Detectable(d), 0.15);
    }
    EXPECT_GE(Detectable(d), d.kolmogorov95);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TwoRunVerdictTest,
    testing::Values(VerdictCase{"OneLaw", Replicas(8, 0.5, 1, 80), Replicas(8, 0.5, 2, 80), "within noise"},
                    VerdictCase{"TwiceTheMeanLength", Replicas(8, 0.5, 1, 80), Replicas(8, 0.75, 2, 80), "beyond noise"},
                    VerdictCase{"FewChains", Replicas(8, 0.5, 1, 2), Replicas(8, 0.5, 2, 2), "cannot tell at this size"},
                    VerdictCase{"SevenReplicas", Replicas(7, 0.5, 1), Replicas(8, 0.75, 2),
                                "no verdict (fewer than 8 replicas)"}),
    CaseName());

TEST(CompareReplicaHistograms, OneRunAgainstItselfIsZeroAndWithinNoise) {
    const auto a = Replicas(8, 0.5, 1);
    const TwoRunDistance d = CompareReplicaHistograms(a, a, 7);
    EXPECT_EQ(d.distance, 0.0);
    EXPECT_TRUE(d.withinNoise);
    EXPECT_GT(d.noise95, 0.0);
    EXPECT_EQ(d.draws, defaultSplitDraws);
    EXPECT_EQ(d.seed, 7u);
}

TEST(CompareReplicaHistograms, OneLawWithinNoiseTwoLawsBeyond) {
    // Fixed seeds: two samples of one law, and a law of twice the mean length.
    const TwoRunDistance same = CompareReplicaHistograms(Replicas(8, 0.5, 1), Replicas(8, 0.5, 2), 1);
    EXPECT_TRUE(same.withinNoise) << same.distance << " against " << same.noise95;
    const TwoRunDistance other = CompareReplicaHistograms(Replicas(8, 0.5, 1), Replicas(8, 0.75, 2), 1);
    EXPECT_FALSE(other.withinNoise) << other.distance << " against " << other.noise95;
}

TEST(CompareReplicaHistograms, TheFloorRepeatsForItsSeed) {
    const auto a = Replicas(6, 0.5, 3), b = Replicas(5, 0.5, 4);
    EXPECT_EQ(CompareReplicaHistograms(a, b, 9).noise95, CompareReplicaHistograms(a, b, 9).noise95);
    EXPECT_THROW(CompareReplicaHistograms({}, b, 9), std::invalid_argument);
}

}  // namespace
