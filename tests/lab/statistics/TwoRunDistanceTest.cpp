// The distance between two runs' final distributions and its permutation
// floor: hand-counted distances, and floors that tell one distribution from
// two.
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

// Replicas of 40 chains each, lengths drawn from a geometric law of mean
// 1 + q / (1 - q) on a fixed seed.
std::vector<std::vector<long>> Replicas(int count, double q, unsigned seed) {
    std::mt19937 generator(seed);
    std::geometric_distribution<int> extra(1 - q);
    std::vector<std::vector<long>> replicas;
    for (int r = 0; r < count; ++r) {
        std::vector<long> h(200, 0);
        for (int c = 0; c < 40; ++c) ++h[static_cast<std::size_t>(1 + std::min(extra(generator), 198))];
        replicas.push_back(h);
    }
    return replicas;
}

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
