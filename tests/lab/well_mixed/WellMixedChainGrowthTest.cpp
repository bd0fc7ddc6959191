// The well-mixed chain growth against laws that follow from its rules by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lab/well_mixed/WellMixedChainGrowth.hpp"
#include "tests/lab/well_mixed/WellMixedRuns.hpp"
#include "tests/support/CaseName.hpp"

namespace {

struct CaptureCase {
    const char* name;
    int freeBeads;
    double area;
    double k;
};

class FirstCaptureTest : public testing::TestWithParam<CaptureCase> {};

// One initiator that always starts, among F free beads: it captures at its
// first pass unless none of the F is in contact, 1 - e^(-k F / A).
TEST_P(FirstCaptureTest, ChanceOfOneEndAmongFreeBeads) {
    const CaptureCase& c = GetParam();
    constexpr int replicas = 20000;
    int captured = 0;
    for (int r = 0; r < replicas; ++r) {
        WellMixedSetup setup = SetupOf(c.freeBeads + 1, c.area, r, c.k);
        setup.initiators = 1;
        setup.probBond = 1;
        WellMixedChainGrowth run(setup);
        run.Pass();
        captured += run.chainLength[0] > 1;
    }
    const double expected = 1 - std::exp(-c.k * c.freeBeads / c.area);
    const double standardError = std::sqrt(expected * (1 - expected) / replicas);
    EXPECT_NEAR(static_cast<double>(captured) / replicas, expected, 4 * standardError);
}

INSTANTIATE_TEST_SUITE_P(Pools, FirstCaptureTest,
                         testing::Values(CaptureCase{"ten_in_a_hundred", 10, 100, 1},
                                         CaptureCase{"fifty_in_a_hundred", 50, 100, 1},
                                         CaptureCase{"programs_box", 295, 3600, ContactRingArea()},
                                         CaptureCase{"one_bead", 1, 4, 1}),
                         CaseName());

// An initiator that may not start never captures and never terminates.
TEST(WellMixedChainGrowthTest, WaitingInitiatorNeitherCapturesNorTerminates) {
    WellMixedSetup setup = SetupOf(50, 10, 1);
    setup.initiators = 5;
    setup.probBond = 0;
    setup.probUnbond = 1;
    WellMixedChainGrowth run(setup);
    for (int pass = 0; pass < 20; ++pass) run.Pass();
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(run.chainLength[static_cast<size_t>(j)], 1);
        EXPECT_TRUE(run.active[static_cast<size_t>(j)]);
    }
}

// With a pool so large that it stays constant, each turn of a growing end
// captures with chance a = 1 - e^(-k F / A) or else terminates with chance q:
// a started chain has 2 + m beads with chance (1 - alpha) alpha^m, alpha =
// a / (a + (1 - a) q), whether a capture's new end searches again in the same
// pass or at the next one.
TEST(WellMixedChainGrowthTest, ConstantPoolGivesGeometricChainsFromTwo) {
    constexpr int pool = 100000;
    constexpr int initiators = 20;
    constexpr double area = 2.0 * pool;  // k F / A = 1/2
    constexpr double q = 0.2;
    std::vector<long> counts(64, 0);
    long chains = 0;
    for (int r = 0; r < 400; ++r) {
        WellMixedSetup setup = SetupOf(pool + initiators, area, r, 1.0);
        setup.initiators = initiators;
        setup.probBond = 1;
        setup.probUnbond = static_cast<float>(q);
        WellMixedChainGrowth run(setup);
        for (int pass = 0; pass < 200; ++pass) run.Pass();
        for (int length : run.chainLength) {
            ++counts[std::min(static_cast<size_t>(length), counts.size() - 1)];
            ++chains;
        }
    }
    const double a = 1 - std::exp(-0.5);
    const double alpha = a / (a + (1 - a) * static_cast<double>(static_cast<float>(q)));
    EXPECT_EQ(counts[1], 0);  // every initiator started at once
    for (int m = 0; m < 4; ++m) {
        const double expected = (1 - alpha) * std::pow(alpha, m);
        const double measured = static_cast<double>(counts[static_cast<size_t>(2 + m)]) / chains;
        EXPECT_NEAR(measured, expected, 4 * std::sqrt(expected * (1 - expected) / chains)) << 2 + m << " beads";
    }
}

// Without termination and with every initiator started at once, every free
// bead ends in a chain, each chain equally likely to take it: chain lengths
// are 1 + multinomial, variance M (1/I)(1 - 1/I) for M monomers.
TEST(WellMixedChainGrowthTest, LivingChainsAtFullConversionAreMultinomial) {
    constexpr int initiators = 5;
    constexpr int monomers = 295;
    constexpr int replicas = 400;
    double sumOfVariances = 0;
    double sumOfSquaredVariances = 0;
    for (int r = 0; r < replicas; ++r) {
        WellMixedSetup setup = SetupOf(initiators + monomers, 3600, r);
        setup.initiators = initiators;
        setup.probBond = 1;
        WellMixedChainGrowth run(setup);
        while (run.free.Count() > 0) run.Pass();
        ASSERT_EQ(run.Reactions().searchingEnds, 0);  // nothing left to capture
        double sum = 0;
        double squares = 0;
        for (int length : run.chainLength) {
            sum += length;
            squares += static_cast<double>(length) * length;
        }
        ASSERT_EQ(sum, initiators + monomers);
        // The variance of the lengths about their known mean, 1 + M / I.
        const double mean = 1.0 + static_cast<double>(monomers) / initiators;
        const double variance = squares / initiators - mean * mean;
        sumOfVariances += variance;
        sumOfSquaredVariances += variance * variance;
    }
    const double measured = sumOfVariances / replicas;
    const double spread = std::sqrt(sumOfSquaredVariances / replicas - measured * measured);
    const double expected = monomers * (1.0 / initiators) * (1 - 1.0 / initiators);
    EXPECT_NEAR(measured, expected, 4 * spread / std::sqrt(replicas));
}

}  // namespace
