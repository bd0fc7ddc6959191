// Each law's pmf, averages and dispersity against values worked out by hand
// (and, for the chain-growth laws, against the figures the lab's science
// notes give for the runs of 300 beads).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "lab/statistics/Theory.hpp"
#include "tests/support/CaseName.hpp"

namespace {

// Builds Theory values through the law factories and checks what the free functions compute from
// them: fractions by number and weight, averages, the length where a table may stop, and the JSON
// record. The case tables hold ready-made Theory values, so those factories run before the test
// bodies do. Two suites store a callable instead, because there the factory call itself is under
// test: one derives the law's parameter from a mean length, the other must throw. Tolerances
// follow the expected values, loose for rounded decimals and this one for values exact in closed
// form.
constexpr double tight = 1e-12;

struct PmfCase {
    const char* name;
    Theory theory;
    // The index is the chain length, so entry 0 is 0 in each case, as no chain has length 0. The
    // size also sets how far the test looks: the closing 0 of a multinomial case checks the first
    // length past the longest possible chain.
    std::vector<double> expected;  // number fraction at lengths 0, 1, 2, ...
};

class TheoryPmf : public ::testing::TestWithParam<PmfCase> {};

// Checks the same values by two routes, one length at a time and as a whole table, so the two
// functions cannot drift apart.
TEST_P(TheoryPmf, NumberFractionsMatchHandValues) {
    const PmfCase& c = GetParam();
    for (std::size_t x = 0; x < c.expected.size(); ++x)
        EXPECT_NEAR(NumberFraction(c.theory, static_cast<long>(x)), c.expected[x], 1e-6) << "length " << x;
    // The second argument is the last length wanted, not a count: five expected values ask for
    // lengths 0 to 4 and get five entries back.
    const std::vector<double> table = NumberFractions(c.theory, static_cast<long>(c.expected.size()) - 1);
    // Must stop the test on a mismatch, since the loop below indexes the table by the expected
    // size.
    ASSERT_EQ(table.size(), c.expected.size());
    for (std::size_t x = 0; x < c.expected.size(); ++x) EXPECT_NEAR(table[x], c.expected[x], 1e-6);
}

// e^-2 = 0.1353352832
INSTANTIATE_TEST_SUITE_P(
    Laws, TheoryPmf,
    ::testing::Values(PmfCase{"FloryHalf", FloryTheory(0.5, ""), {0, 0.5, 0.25, 0.125, 0.0625}},
                      PmfCase{"FloryP07", FloryTheory(0.7, ""), {0, 0.3, 0.21, 0.147, 0.1029}},
                      PmfCase{"FloryNoReaction", FloryTheory(0, ""), {0, 1, 0, 0}},
                      PmfCase{"GeometricHalf", GeometricFromTwoTheory(0.5, ""), {0, 0, 0.5, 0.25, 0.125}},
                      PmfCase{"GeometricNoGrowth", GeometricFromTwoTheory(0, ""), {0, 0, 1, 0}},
                      PmfCase{"PoissonTwo",
                              PoissonTheory(2, ""),
                              {0, 0.1353352832, 0.2706705665, 0.2706705665, 0.1804470443, 0.0902235222}},
                      PmfCase{"PoissonNone", PoissonTheory(0, ""), {0, 1, 0}},
                      PmfCase{"MultinomialTwoByTwo", MultinomialTheory(2, 2, ""), {0, 0.25, 0.5, 0.25, 0}},
                      PmfCase{"MultinomialOneChain", MultinomialTheory(1, 3, ""), {0, 0, 0, 0, 1, 0}},
                      PmfCase{"MultinomialThreeByFour",
                              MultinomialTheory(4, 3, ""),
                              // Binomial(3, 1/4): 27/64, 27/64, 9/64, 1/64
                              {0, 0.421875, 0.421875, 0.140625, 0.015625, 0}}),
    CaseName());

struct AverageCase {
    const char* name;
    Theory theory;
    // The three are tied by pdi = xw / xn, as in 11/3 over 3 = 11/9, so a new case must change
    // them together.
    double xn, xw, pdi;
};

class TheoryAverages : public ::testing::TestWithParam<AverageCase> {};

TEST_P(TheoryAverages, MatchHandValues) {
    const AverageCase& c = GetParam();
    EXPECT_NEAR(NumberAverageLength(c.theory), c.xn, 1e-9);
    EXPECT_NEAR(WeightAverageLength(c.theory), c.xw, 1e-9);
    EXPECT_NEAR(Dispersity(c.theory), c.pdi, 1e-9);
}

// Hand values: Flory X_n = 1/(1-p), X_w = (1+p)/(1-p). Geometric from 2 with
// alpha: mean 2 + alpha/(1-alpha), variance alpha/(1-alpha)^2. Poisson:
// mean 1 + nu, variance nu. Multinomial: variance M q (1-q), q = 1/I.
// X_w = (variance + X_n^2) / X_n in each case.
INSTANTIATE_TEST_SUITE_P(
    Laws, TheoryAverages,
    ::testing::Values(AverageCase{"FloryHalf", FloryTheory(0.5, ""), 2, 3, 1.5},
                      AverageCase{"FloryP07", FloryTheory(0.7, ""), 1 / 0.3, 1.7 / 0.3, 1.7},
                      AverageCase{"FloryNoReaction", FloryTheory(0, ""), 1, 1, 1},
                      // mean 3, variance 2: X_w = 11/3
                      AverageCase{"GeometricHalf", GeometricFromTwoTheory(0.5, ""), 3, 11.0 / 3, 11.0 / 9},
                      AverageCase{"GeometricNoGrowth", GeometricFromTwoTheory(0, ""), 2, 2, 1},
                      AverageCase{"PoissonTwo", PoissonTheory(2, ""), 3, 11.0 / 3, 11.0 / 9},
                      // 30 initiators among 300 beads, all monomers added: nu = 9
                      AverageCase{"PoissonNine", PoissonTheory(9, ""), 10, 10.9, 1.09},
                      AverageCase{"MultinomialTwoByTwo", MultinomialTheory(2, 2, ""), 2, 2.25, 1.125},
                      AverageCase{"MultinomialOneChain", MultinomialTheory(1, 3, ""), 4, 4, 1},
                      // variance 270 (1/30)(29/30) = 8.7: PDI 1 + 8.7/100
                      AverageCase{"MultinomialThirtyChains", MultinomialTheory(30, 270, ""), 10, 10.87, 1.087},
                      // 5 initiators, 295 monomers: nu 59, variance 47.2
                      AverageCase{"MultinomialFiveChains", MultinomialTheory(5, 295, ""), 60, 60.786666666666667,
                                  1.0131111111111111}),
    CaseName());

TEST(TheoryWeightFraction, IsLengthTimesNumberFractionOverMean) {
    // Flory p = 1/2, X_n = 2: w(x) = x n(x) / 2.
    const Theory flory = FloryTheory(0.5, "");
    // n(1) = 1/2 gives 1 x 0.5 / 2 = 0.25, n(2) = 1/4 gives 2 x 0.25 / 2 = 0.25, and n(3) = 1/8
    // gives 3 x 0.125 / 2 = 0.1875.
    EXPECT_NEAR(WeightFraction(flory, 1), 0.25, tight);
    EXPECT_NEAR(WeightFraction(flory, 2), 0.25, tight);
    EXPECT_NEAR(WeightFraction(flory, 3), 0.1875, tight);
    // Binomial(2, 1/2) plus one, X_n = 2.
    const Theory multinomial = MultinomialTheory(2, 2, "");
    // With number fractions 1/4, 1/2, 1/4 at lengths 1 to 3 the weights are 0.25 / 2, 2 x 0.5 / 2
    // and 3 x 0.25 / 2. They sum to 1, so no weight is left for longer chains.
    EXPECT_NEAR(WeightFraction(multinomial, 1), 0.125, tight);
    EXPECT_NEAR(WeightFraction(multinomial, 2), 0.5, tight);
    EXPECT_NEAR(WeightFraction(multinomial, 3), 0.375, tight);
    // One initiator and both monomers make 3 beads at most, so length 4 is impossible and its
    // weight is exactly 0, not merely small.
    EXPECT_EQ(WeightFraction(multinomial, 4), 0);
}

struct MeanLengthCase {
    const char* name;
    // Takes the mean length and a text saying where it came from; the text must come back as the
    // source of the first parameter.
    std::function<Theory(double, const std::string&)> make;
    double meanLength;
    // Inverts the law's mean: Flory 1 - 1/X_n, so 2 gives 0.5; geometric from 2 (X_n - 2)/(X_n -
    // 1), so 7.90 gives 5.9/6.9 = 0.8551; Poisson X_n - 1, so 10 gives 9.
    double shape;  // the parameter the law derives
    double pdi;
};

class TheoryFromMeanLength : public ::testing::TestWithParam<MeanLengthCase> {};

TEST_P(TheoryFromMeanLength, DerivesItsParameterAndKeepsTheMean) {
    const MeanLengthCase& c = GetParam();
    const Theory t = c.make(c.meanLength, "measured");
    EXPECT_NEAR(t.shape, c.shape, 1e-4);
    // Closes the loop: the mean computed back from the derived shape must be the one put in, far
    // more tightly than the rounded shape and dispersity of the table can be compared.
    EXPECT_NEAR(NumberAverageLength(t), c.meanLength, 1e-9);
    EXPECT_NEAR(Dispersity(t), c.pdi, 1e-3);
    // Guards the indexing below. The order is fixed too: the given mean comes first, the derived
    // parameter second.
    ASSERT_EQ(t.parameters.size(), 2u);
    EXPECT_EQ(t.parameters[0].name, "X_n");
    // Compared exactly, because the record must carry the mean as it was given, not one recomputed
    // from the shape.
    EXPECT_EQ(t.parameters[0].value, c.meanLength);
    EXPECT_EQ(t.parameters[0].source, "measured");
    EXPECT_NEAR(t.parameters[1].value, c.shape, 1e-4);
}

// The geometric cases are the terminating runs of the science notes: X_n
// 7.90 gives PDI 1.652, X_n 4.89 gives 1.470. Flory at X_n 1/(1-0.6984)
// gives PDI 1.698.
INSTANTIATE_TEST_SUITE_P(
    Laws, TheoryFromMeanLength,
    ::testing::Values(MeanLengthCase{"FloryTwo", FloryFromMeanLength, 2, 0.5, 1.5},
                      MeanLengthCase{"FloryUnbonding50", FloryFromMeanLength, 1 / (1 - 0.6984), 0.6984, 1.6984},
                      MeanLengthCase{"GeometricThree", GeometricFromTwoFromMeanLength, 3, 0.5, 1.2222},
                      MeanLengthCase{"GeometricTerminating", GeometricFromTwoFromMeanLength, 7.90, 0.8551, 1.652},
                      MeanLengthCase{"GeometricSlowStart", GeometricFromTwoFromMeanLength, 4.89, 0.7429, 1.470},
                      MeanLengthCase{"GeometricTwo", GeometricFromTwoFromMeanLength, 2, 0, 1},
                      MeanLengthCase{"PoissonTen", PoissonFromMeanLength, 10, 9, 1.09},
                      MeanLengthCase{"PoissonSixty", PoissonFromMeanLength, 60, 59, 1.0164}),
    CaseName());

struct DomainCase {
    const char* name;
    // Takes no arguments, so the throwing call waits until the test runs it; a Theory built
    // directly in the table would throw while the cases were still being set up.
    std::function<Theory()> make;
};

class TheoryDomain : public ::testing::TestWithParam<DomainCase> {};

// The factory itself must refuse, before a Theory exists. NaN needs care in such range checks:
// every ordered comparison with it is false, so a test like p < 0 || p >= 1 would let it through.
TEST_P(TheoryDomain, RefusesParametersOutsideTheLaw) { EXPECT_THROW(GetParam().make(), std::domain_error); }

INSTANTIATE_TEST_SUITE_P(
    Laws, TheoryDomain,
    ::testing::Values(DomainCase{"FloryAtOne", [] { return FloryTheory(1, ""); }},
                      DomainCase{"FloryNegative", [] { return FloryTheory(-0.1, ""); }},
                      DomainCase{"FloryNaN", [] { return FloryTheory(NAN, ""); }},
                      DomainCase{"GeometricAtOne", [] { return GeometricFromTwoTheory(1, ""); }},
                      DomainCase{"GeometricNegative", [] { return GeometricFromTwoTheory(-0.5, ""); }},
                      DomainCase{"PoissonNegative", [] { return PoissonTheory(-1, ""); }},
                      DomainCase{"PoissonInfinite", [] { return PoissonTheory(INFINITY, ""); }},
                      DomainCase{"MultinomialNoChains", [] { return MultinomialTheory(0, 10, ""); }},
                      DomainCase{"MultinomialNegativeMonomers", [] { return MultinomialTheory(3, -1, ""); }},
                      DomainCase{"FloryMeanBelowOne", [] { return FloryFromMeanLength(0.5, ""); }},
                      DomainCase{"FloryMeanNaN", [] { return FloryFromMeanLength(NAN, ""); }},
                      // Every started chain has two beads or more.
                      DomainCase{"GeometricMeanBelowTwo", [] { return GeometricFromTwoFromMeanLength(1.5, ""); }},
                      DomainCase{"PoissonMeanBelowOne", [] { return PoissonFromMeanLength(0.9, ""); }}),
    CaseName());

struct SupportCase {
    const char* name;
    Theory theory;
    // The largest share of chains that may lie beyond the end, a number fraction and not a weight
    // fraction.
    double tail;
    long end;
};

class TheorySupportEnd : public ::testing::TestWithParam<SupportCase> {};

// Flory at 1/2 leaves 2^-3 = 0.125 beyond length 3: a tail of 0.13 stops there, while 0.12 must go
// on to 4, where 0.0625 is left. A tail of 0 is used only for the multinomial law, whose lengths
// end at 3.
TEST_P(TheorySupportEnd, IsTheFirstLengthLeavingAtMostTheTail) {
    const SupportCase& c = GetParam();
    EXPECT_EQ(SupportEnd(c.theory, c.tail), c.end);
}

// Flory 1/2: P(x > L) = 2^-L. Geometric 1/2: P(x > L) = 2^-(L-1). Poisson
// 2: the cumulative mass at 1..5 is 0.135, 0.406, 0.677, 0.857, 0.947.
INSTANTIATE_TEST_SUITE_P(Laws, TheorySupportEnd,
                         ::testing::Values(SupportCase{"FloryEighth", FloryTheory(0.5, ""), 0.13, 3},
                                           SupportCase{"FlorySixteenth", FloryTheory(0.5, ""), 0.12, 4},
                                           SupportCase{"FloryNoReaction", FloryTheory(0, ""), 1e-12, 1},
                                           SupportCase{"GeometricQuarter", GeometricFromTwoTheory(0.5, ""), 0.26, 3},
                                           SupportCase{"GeometricNoGrowth", GeometricFromTwoTheory(0, ""), 1e-12, 2},
                                           SupportCase{"PoissonTenth", PoissonTheory(2, ""), 0.1, 5},
                                           SupportCase{"PoissonFifth", PoissonTheory(2, ""), 0.2, 4},
                                           SupportCase{"MultinomialWhole", MultinomialTheory(2, 2, ""), 0, 3}),
                         CaseName());

TEST(TheorySupportEnd, HoldsAllButTheTailOfAWideLaw) {
    // Poisson with a large mean: the table must reach well past the mean.
    const Theory t = PoissonTheory(59, "");
    const long end = SupportEnd(t, 1e-12);
    double mass = 0;
    for (double p : NumberFractions(t, end)) mass += p;
    // The mean is 1 + 59 = 60 and the standard deviation sqrt(59), about 7.7, taken as 8, so the
    // end must pass 84.
    EXPECT_GT(end, 60 + 3 * 8);  // mean plus three standard deviations
    // Ten times the tail handed to SupportEnd, which leaves room for rounding in the sum over the
    // table.
    EXPECT_NEAR(mass, 1, 1e-11);
}

TEST(TheoryJsonRecord, NamesTheLawItsParametersAndTheirSources) {
    // A mean of 3 gives alpha = 1/2, so the averages below are those of the GeometricHalf case.
    // The record is const, so looking up a key cannot quietly insert it.
    const nlohmann::json j = TheoryJson(GeometricFromTwoFromMeanLength(3, "mean length of started chains"));
    EXPECT_EQ(j["law"], "geometric from 2");
    // Only the presence of a description is required, so its wording can change without touching
    // this test.
    EXPECT_FALSE(j["description"].get<std::string>().empty());
    ASSERT_EQ(j["parameters"].size(), 2u);
    EXPECT_EQ(j["parameters"][0]["name"], "X_n");
    EXPECT_EQ(j["parameters"][0]["value"], 3.0);
    EXPECT_EQ(j["parameters"][0]["source"], "mean length of started chains");
    EXPECT_EQ(j["parameters"][1]["name"], "alpha");
    EXPECT_NEAR(j["parameters"][1]["value"].get<double>(), 0.5, tight);
    // The averages stand at the top level, beside the parameters and not among them, and are
    // compared with a tolerance as they are computed from the derived alpha.
    EXPECT_NEAR(j["xn"].get<double>(), 3, tight);
    EXPECT_NEAR(j["xw"].get<double>(), 11.0 / 3, tight);
    EXPECT_NEAR(j["pdi"].get<double>(), 11.0 / 9, tight);
}

TEST(TheoryJsonRecord, MultinomialRecordsChainsMonomersAndNu) {
    const nlohmann::json j = TheoryJson(MultinomialTheory(30, 270, "initiators; beads minus initiators"));
    EXPECT_EQ(j["law"], "multinomial");
    ASSERT_EQ(j["parameters"].size(), 3u);
    EXPECT_EQ(j["parameters"][0]["value"], 30.0);
    // Monomers to be added, not beads: 300 beads less the 30 that start chains.
    EXPECT_EQ(j["parameters"][1]["value"], 270.0);
    // Derived as monomers per chain, 270 / 30 = 9, which a double holds exactly. The mean length
    // is one more, 10, for the initiator itself.
    EXPECT_EQ(j["parameters"][2]["name"], "nu");
    EXPECT_EQ(j["parameters"][2]["value"], 9.0);
}

}  // namespace
