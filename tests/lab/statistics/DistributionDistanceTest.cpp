// Total variation distance on small hand-made histograms, and the noise
// floor it is read against: its level for a case worked out from the
// binomial law, its calibration, and its verdicts on samples drawn from a
// theory and from a different law.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "lab/core/StopState.hpp"
#include "lab/statistics/DistributionDistance.hpp"
#include "lab/statistics/Theory.hpp"
#include "tests/support/CaseName.hpp"

namespace {

struct DistanceCase {
    const char* name;
    std::vector<long> counts;
    std::vector<double> pmf;
    double distance;
};

class TotalVariation : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(TotalVariation, IsHalfTheSummedAbsoluteDifference) {
    const DistanceCase& c = GetParam();
    EXPECT_NEAR(TotalVariationDistance(c.counts, c.pmf), c.distance, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Histograms, TotalVariation,
                         ::testing::Values(DistanceCase{"Identical", {0, 2, 2}, {0, 0.5, 0.5}, 0},
                                           DistanceCase{"IdenticalScaledCounts", {0, 300, 100}, {0, 0.75, 0.25}, 0},
                                           // (|0.75-0.5| + |0.25-0.5|) / 2
                                           DistanceCase{"QuarterOff", {0, 3, 1}, {0, 0.5, 0.5}, 0.25},
                                           DistanceCase{"AllOnOneOfTwo", {0, 4}, {0, 0.5, 0.5}, 0.5},
                                           DistanceCase{"Disjoint", {0, 0, 0, 5}, {0, 1}, 1},
                                           // The theory's 0.25 beyond its table is where nothing was measured:
                                           // (|0.25-0.5| + |0.75-0.25| + 0.25) / 2
                                           DistanceCase{"TheoryTailPastTable", {0, 1, 3}, {0, 0.5, 0.25}, 0.5},
                                           // Counts past the table's end meet theory probability 0:
                                           // (|0.5-0.5| + |0-0.5| + |0.5-0|) / 2
                                           DistanceCase{"CountsPastTable", {0, 1, 0, 1}, {0, 0.5, 0.5}, 0.5},
                                           // Measured 1/3 each at 2, 3, 4 against geometric from 2 at alpha 1/2
                                           // tabulated to 4 (mass 0.875): (|1/3-1/2| + |1/3-1/4| + |1/3-1/8|
                                           // + 1/8) / 2 = (1/6 + 1/12 + 5/24 + 1/8) / 2 = 7/24
                                           DistanceCase{
                                               "GeometricTable", {0, 0, 1, 1, 1}, {0, 0, 0.5, 0.25, 0.125}, 7.0 / 24}),
                         CaseName());

struct BadInputCase {
    const char* name;
    std::vector<long> counts;
    std::vector<double> pmf;
};

class TotalVariationInput : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(TotalVariationInput, RefusesWhatIsNotADistribution) {
    EXPECT_THROW(TotalVariationDistance(GetParam().counts, GetParam().pmf), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(Histograms, TotalVariationInput,
                         ::testing::Values(BadInputCase{"NoCounts", {}, {0, 1}},
                                           BadInputCase{"NoChains", {0, 0, 0}, {0, 1}},
                                           BadInputCase{"NegativeCount", {0, 3, -1}, {0, 1}},
                                           BadInputCase{"NegativeProbability", {0, 1}, {0, 1.2, -0.2}},
                                           BadInputCase{"SumAboveOne", {0, 1}, {0, 0.6, 0.6}},
                                           BadInputCase{"NaNProbability", {0, 1}, {0, NAN}}),
                         CaseName());

TEST(NoiseFloor, MatchesTheBinomialLawForTwoEqualLengths) {
    // A sample of 100 from a fair two-length law: the distance is
    // |K - 50| / 100 with K ~ Binomial(100, 1/2). By the binomial law
    // E|K - 50| = 3.9795, P(|K - 50| <= 9) = 0.943 and P(|K - 50| <= 10) =
    // 0.965, so the 95 % level is 0.10 and the mean 0.0398.
    const NoiseFloor floor100 = NoiseFloorOf({0, 0.5, 0.5}, 100, 12345, 2000);
    EXPECT_EQ(floor100.sampleSize, 100);
    EXPECT_EQ(floor100.draws, 2000);
    EXPECT_EQ(floor100.seed, 12345u);
    EXPECT_NEAR(floor100.level95, 0.10, 1e-12);
    // Standard error of the mean over 2000 draws is about 0.0007.
    EXPECT_NEAR(floor100.mean, 0.0398, 0.003);
}

struct MeasuredNoiseCase {
    const char* name;
    Theory theory;
    long chains;
    double mean, level95;  // measured independently for the science notes
};

class NoiseFloorOfARun : public ::testing::TestWithParam<MeasuredNoiseCase> {};

TEST_P(NoiseFloorOfARun, MatchesTheFiguresMeasuredForTheModels) {
    const MeasuredNoiseCase& c = GetParam();
    const NoiseFloor f = NoiseFloorOf(NumberFractions(c.theory, SupportEnd(c.theory)), c.chains, 11);
    // Over 200 draws the mean has a standard error of about 0.0007.
    EXPECT_NEAR(f.mean, c.mean, 0.003);
    if (c.level95 > 0) {
        EXPECT_NEAR(f.level95, c.level95, 0.005);
    }
}

// The living run with 30 initiators (48 replicas, 1440 chains of mean
// length 10): noise 0.039, 95 % level 0.051. The run with 50 initiators and
// termination (48 replicas, 2400 chains, X_n 4.89): noise 0.028.
INSTANTIATE_TEST_SUITE_P(Runs, NoiseFloorOfARun,
                         ::testing::Values(MeasuredNoiseCase{"LivingThirtyInitiators", PoissonTheory(9, ""), 1440,
                                                             0.039, 0.051},
                                           MeasuredNoiseCase{"TerminatingFiftyInitiators",
                                                             GeometricFromTwoFromMeanLength(4.89, ""), 2400, 0.028, 0}),
                         CaseName());

TEST(NoiseFloor, ShrinksAsTheSampleGrows) {
    // The distance of a sample to its law falls as 1/sqrt(n): four times
    // the sample, half the noise.
    const std::vector<double> pmf = NumberFractions(FloryTheory(0.7, ""), 80);
    const NoiseFloor small = NoiseFloorOf(pmf, 250, 7, 400);
    const NoiseFloor large = NoiseFloorOf(pmf, 1000, 7, 400);
    EXPECT_NEAR(large.mean / small.mean, 0.5, 0.1);
}

TEST(NoiseFloor, IsTheSameForTheSameSeedAndDiffersForAnother) {
    const std::vector<double> pmf = NumberFractions(PoissonTheory(9, ""), 40);
    const NoiseFloor a = NoiseFloorOf(pmf, 300, 42);
    const NoiseFloor b = NoiseFloorOf(pmf, 300, 42);
    const NoiseFloor c = NoiseFloorOf(pmf, 300, 43);
    EXPECT_EQ(a.mean, b.mean);
    EXPECT_EQ(a.level95, b.level95);
    EXPECT_NE(a.mean, c.mean);
}

TEST(NoiseFloor, DoesNotTouchTheGlobalRandomSource) {
    // The simulation's generator is global; the noise floor has its own.
    std::srand(99);
    const int before = std::rand();
    std::srand(99);
    NoiseFloorOf({0, 0.5, 0.5}, 50, 1, 20);
    EXPECT_EQ(std::rand(), before);
}

TEST(NoiseFloor, RefusesAnEmptySampleOrNoDraws) {
    EXPECT_THROW(NoiseFloorOf({0, 1}, 0, 1), std::invalid_argument);
    EXPECT_THROW(NoiseFloorOf({0, 1}, 10, 1, 0), std::invalid_argument);
    EXPECT_THROW(NoiseFloorOf({0, 0}, 10, 1), std::invalid_argument);
}

// A histogram of `chains` lengths drawn from the theory with the test's own
// generator and std::discrete_distribution, independent of the sampler the
// noise floor uses.
std::vector<long> SampleOf(const Theory& theory, long chains, unsigned seed) {
    const std::vector<double> pmf = NumberFractions(theory, SupportEnd(theory));
    std::mt19937 generator(seed);
    std::discrete_distribution<long> draw(pmf.begin(), pmf.end());
    std::vector<long> counts(pmf.size(), 0);
    for (long i = 0; i < chains; ++i) ++counts[static_cast<std::size_t>(draw(generator))];
    return counts;
}

struct WithinNoiseCase {
    const char* name;
    Theory theory;
    long chains;  // the size of a pooled histogram of that kind of run
};

class SampleFromTheory : public ::testing::TestWithParam<WithinNoiseCase> {};

TEST_P(SampleFromTheory, IsWithinNoise) {
    const WithinNoiseCase& c = GetParam();
    const std::vector<long> sample = SampleOf(c.theory, c.chains, 2024);
    const DistanceReport report = CompareWithTheory(sample, c.theory, 1);
    EXPECT_TRUE(report.withinNoise) << report.kolmogorov << " against " << report.noise.kolmogorov95;
    EXPECT_LE(report.distance, report.noise.level95);
    EXPECT_EQ(Verdict(report, 16), "within noise");
    EXPECT_EQ(report.noise.sampleSize, c.chains);
    EXPECT_GT(report.distance, 0);
}

INSTANTIATE_TEST_SUITE_P(Laws, SampleFromTheory,
                         ::testing::Values(WithinNoiseCase{"FloryStepGrowth", FloryTheory(0.7, ""), 4300},
                                           WithinNoiseCase{"GeometricTerminating", GeometricFromTwoTheory(0.855, ""),
                                                           1280},
                                           WithinNoiseCase{"PoissonLiving", PoissonTheory(9, ""), 1440},
                                           WithinNoiseCase{"MultinomialLiving", MultinomialTheory(30, 270, ""), 1440}),
                         CaseName());

TEST(SampleFromTheory, FallsBeyondThe95PercentLevelAboutOneTimeInTwenty) {
    // Forty samples from the law itself: about two should land beyond its
    // 95 % level (binomial, 40 x 0.05). Eight or more happens with
    // probability under 0.001; a level set at the mean would put about half
    // beyond.
    const Theory flory = FloryTheory(0.6, "");
    int beyond = 0;
    for (unsigned s = 0; s < 40; ++s)
        if (!CompareWithTheory(SampleOf(flory, 500, 100 + s), flory, 5).withinNoise) ++beyond;
    EXPECT_LT(beyond, 8);
}

TEST(SampleFromAnotherLaw, IsBeyondNoise) {
    // Poisson chains with the Flory law's mean length: far narrower.
    const Theory flory = FloryFromMeanLength(10, "");
    const std::vector<long> sample = SampleOf(PoissonTheory(9, ""), 1000, 3);
    const DistanceReport report = CompareWithTheory(sample, flory, 1);
    EXPECT_FALSE(report.withinNoise);
    EXPECT_EQ(Verdict(report, 16), "beyond noise");
    EXPECT_GT(report.distance, 3 * report.noise.level95);
    EXPECT_GT(report.kolmogorov, 3 * report.noise.kolmogorov95);
}

TEST(CompareWithTheory, TabulatesTheTheoryPastTheLongestMeasuredChain) {
    // One chain of 60 beads against Flory at p = 1/2 (whose table would end
    // near 40): the distance is 1, less the theory's tiny mass at 60.
    std::vector<long> counts(61, 0);
    counts[60] = 1;
    const DistanceReport report = CompareWithTheory(counts, FloryTheory(0.5, ""), 1, 20);
    EXPECT_NEAR(report.distance, 1, 1e-12);
}

TEST(DistanceRecord, HoldsTheDistanceItsNoiseAndTheVerdict) {
    DistanceReport report;
    report.distance = 0.069;
    report.kolmogorov = 0.3;
    report.noise.mean = 0.039;
    report.noise.level95 = 0.051;
    report.noise.kolmogorovMean = 0.1;
    report.noise.kolmogorov95 = 0.2;
    report.noise.kolmogorovSpread = 0.05;
    report.noise.draws = 200;
    report.noise.sampleSize = 1440;
    report.noise.seed = 9;
    report.withinNoise = false;
    const nlohmann::json j = DistanceJson(report, 16);
    EXPECT_EQ(j["kolmogorov"], 0.3);
    EXPECT_EQ(j["kolmogorov_95"], 0.2);
    EXPECT_NEAR(j["kolmogorov_detectable"].get<double>(), 0.2 + 0.8416 * 0.05, 1e-4);
    EXPECT_EQ(j["total_variation"], 0.069);
    EXPECT_EQ(j["noise_mean"], 0.039);
    EXPECT_EQ(j["noise_95"], 0.051);
    EXPECT_EQ(j["noise_draws"], 200);
    EXPECT_EQ(j["noise_sample_size"], 1440);
    EXPECT_EQ(j["noise_seed"], 9);
    EXPECT_EQ(j["verdict"], "beyond noise");
    EXPECT_EQ(DistanceJson(report, 4)["verdict"], "no verdict (fewer than 8 replicas)");
}

// Within its level, a test that would see only 0.2 + 0.84 x 0.05 = 0.242 or
// more (above the 0.15 between Flory and a PDI of 1.5) cannot tell; one that
// sees 0.0968 is within noise.
TEST(DistanceRecord, WithinNoiseOnlyWithPower) {
    DistanceReport report;
    report.kolmogorov = 0.1;
    report.noise.kolmogorov95 = 0.2;
    report.noise.kolmogorovSpread = 0.05;
    report.withinNoise = true;
    EXPECT_EQ(Verdict(report, 16), "cannot tell at this size");
    report.kolmogorov = 0.05;
    report.noise.kolmogorov95 = 0.08;
    report.noise.kolmogorovSpread = 0.02;
    EXPECT_EQ(Verdict(report, 16), "within noise");
}

}  // namespace

namespace {

// A stop signal while the files are written ends a draw of a sample as large
// as a run's chains, which would otherwise run on for as long as its size
// says. The stop state belongs to the whole process, so the stop comes in a
// process of its own.
int DrawAfterAStop(bool stopped) {
    StopWritesOnSignal();
    if (stopped) CountStopSignal();  // what a SIGINT's handler does
    try {
        NoiseFloorOf({0, 0.5, 0.5}, 1L << 20, 3, 1);
        return 1;
    } catch (const StoppedWhileWriting&) {
        return 2;
    }
}

TEST(NoiseFloorDeathTest, AStopSignalEndsTheDrawAndNothingElseDoes) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(DrawAfterAStop(true)), testing::ExitedWithCode(2), "");
    EXPECT_EXIT(std::exit(DrawAfterAStop(false)), testing::ExitedWithCode(1), "");
}

}  // namespace
