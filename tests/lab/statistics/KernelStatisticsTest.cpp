// The kernel's statistics against closed forms and plain references: an
// initiator's chance where it has one, and where not against the largest
// likelihood of a fine grid; each law fitted to counts made from itself; a
// bin's jackknife error against its hand count; and the model's kernel
// taking the fit where a bin is thin.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lab/statistics/InitiationChance.hpp"
#include "lab/statistics/KernelEstimates.hpp"
#include "lab/statistics/KernelFits.hpp"
#include "tests/support/CaseName.hpp"

namespace {

// With the start draw certain (q = 1) every turn is seen: c = starts / all
// pairs examined, the starts' and every free bead of the other turns. A
// search of the maximum finds it to the square root of the doubles'
// precision.
TEST(InitiationChanceTest, WithACertainDrawIsStartsOverPairsExamined) {
    const std::vector<double> waiting = {0, 0, 0, 4, 0, 2};  // 4 turns with 3 free beads, 2 with 5
    const double expected = 3.0 / (17 + 4 * 3 + 2 * 5);
    EXPECT_NEAR(InitiationChance(1, 3, 17, waiting), expected, 1e-7 * expected);
}

TEST(InitiationChanceTest, WithoutAStartIsZeroAndWithoutATurnNothing) {
    EXPECT_EQ(InitiationChance(0.3, 0, 0, {0, 5}), 0);
    EXPECT_TRUE(std::isnan(InitiationChance(0.3, 0, 0, {0, 0})));
}

// An uncertain draw: the likelihood's maximum on a grid of c in steps of
// 10^-6 around it.
TEST(InitiationChanceTest, MaximisesTheLikelihoodOfTheTurns) {
    const double q = 0.2;
    const std::vector<double> waiting = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 25};
    const double starts = 6, examined = 40;
    auto logLikelihood = [&](double c) {
        return starts * std::log(q * c) + (examined - starts) * std::log1p(-c) +
               30 * std::log(1 - q + q * std::pow(1 - c, 10)) + 25 * std::log(1 - q + q * std::pow(1 - c, 20));
    };
    double best = 0, bestValue = -INFINITY;
    for (double c = 1e-6; c < 0.5; c += 1e-6)
        if (logLikelihood(c) > bestValue) {
            bestValue = logLikelihood(c);
            best = c;
        }
    EXPECT_NEAR(InitiationChance(q, starts, examined, waiting), best, 2e-6);
}

struct FitCase {
    const char* name;
    KernelForm form;
    std::vector<double> values;
};

class KernelFitTest : public testing::TestWithParam<FitCase> {};

// Counts that follow the law exactly (events = trials x chance): the fit
// returns the law's parameters.
TEST_P(KernelFitTest, RecoversTheLawItsCountsCameFrom) {
    const FitCase& t = GetParam();
    const double area = 3600;
    std::vector<KernelObservation> data;
    for (double i : {1.0, 2.0, 3.5, 6.5, 12.5, 24.5})
        for (double j : {1.0, 2.0, 6.5, 48.5}) {
            const double trials = 1e7 / (i * j);
            data.push_back({i, j, trials, trials * -std::expm1(-FormValue(t.form, t.values, i, j) / area)});
        }
    const KernelFit fit = FitForm(t.form, data, area);
    ASSERT_TRUE(fit.fitted);
    EXPECT_NEAR(fit.values[0], t.values[0], 1e-5 * t.values[0]);
    EXPECT_NEAR(fit.values[1], t.values[1], 1e-5 * std::fabs(t.values[1]) + 1e-7);
}

INSTANTIATE_TEST_SUITE_P(Laws, KernelFitTest,
                         testing::Values(FitCase{"mean_of_powers", KernelForm::MeanOfPowers, {0.92, 0.33}},
                                         FitCase{"power_of_product", KernelForm::PowerOfProduct, {0.9, 0.31}},
                                         FitCase{"meeting_in_series", KernelForm::MeetingInSeries, {0.94, 4.0}},
                                         FitCase{"power_of_length", KernelForm::PowerOfLength, {0.7, -0.05}}),
                         CaseName());

// Three replicas of one bin (cell (0, 0) of one bin): 10 of 1000, 30 of
// 2000 and 20 of 1000 pairs in contact. Pooled 60 of 4000; without each in
// turn 50/3000, 30/2000, 40/3000; jackknife variance (n - 1)/n times the sum
// of squares about their mean.
TEST(KernelEstimateTest, BinErrorIsTheJackknifeOverReplicas) {
    const double area = 100;
    std::vector<KernelTally> tallies(3);
    const double contacts[] = {10, 30, 20}, exposure[] = {1000, 2000, 1000};
    for (int r = 0; r < 3; ++r) {
        tallies[static_cast<std::size_t>(r)].StartStepGrowth(1);
        tallies[static_cast<std::size_t>(r)].contacts[0] = contacts[r];
        tallies[static_cast<std::size_t>(r)].exposure[0] = exposure[r];
        tallies[static_cast<std::size_t>(r)].endSizes[0] = tallies[static_cast<std::size_t>(r)].startSizes[0] = exposure[r];
        tallies[static_cast<std::size_t>(r)].passes = 1;
    }
    const KernelEstimate e = EstimateKernel(tallies, area);
    ASSERT_EQ(e.pairs.size(), 1u);
    auto k = [area](double c, double n) { return -area * std::log1p(-c / n); };
    const double without[] = {k(50, 3000), k(30, 2000), k(40, 3000)};
    const double mean = (without[0] + without[1] + without[2]) / 3;
    double squares = 0;
    for (double w : without) squares += (w - mean) * (w - mean);
    EXPECT_NEAR(e.pairs[0].k.value, k(60, 4000), 1e-12);
    EXPECT_NEAR(e.pairs[0].k.standardError, std::sqrt(2.0 / 3.0 * squares), 1e-12);
}

// A bin with fewer than 30 contacts takes the best fit's value at its mean
// sizes; one with 30 or more keeps its own; a bin past the measured ones
// takes the fit at its middle sizes.
TEST(KernelEstimateTest, ThinBinsTakeTheFit) {
    KernelEstimate e;
    e.bins = 2;
    e.pairs = e.symmetric = {PairBin{0, 0, 1e5, 40, 40, 1, 1, {0.8, 0.1}}, PairBin{0, 1, 1e5, 10, 10, 1, 2, {2.0, 0.5}},
                             PairBin{1, 1, 1e5, 0, 0, 2, 2, {0, 0}}};
    KernelFit fit;
    fit.form = KernelForm::MeanOfPowers;
    fit.values = {1.0, 1.0};
    fit.fitted = true;
    e.fits = {fit};
    e.modelFit = 0;
    std::vector<char> fromFit;
    const ContactKernel kernel = ModelKernelOf(e, 3, &fromFit);
    EXPECT_EQ(kernel.Pair(0, 0), 0.8);
    EXPECT_DOUBLE_EQ(kernel.Pair(0, 1), (1 + 0.5) / 2);
    EXPECT_DOUBLE_EQ(kernel.Pair(1, 0), (1 + 0.5) / 2);
    EXPECT_DOUBLE_EQ(kernel.Pair(1, 1), 0.5);
    EXPECT_DOUBLE_EQ(kernel.Pair(2, 2), 1.0 / 3.5);  // bin 2 holds sizes 3 and 4
    EXPECT_EQ(fromFit, (std::vector<char>{0, 1, 1, 1, 1, 1, 1, 1, 1}));
}

}  // namespace
