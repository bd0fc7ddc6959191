// The well-mixed step growth against hand counts of its rules, and against a
// plain, slow reference that tries every pair by a uniform draw.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "lab/well_mixed/WellMixedStepGrowth.hpp"
#include "tests/lab/support/SanitizedBuild.hpp"
#include "tests/lab/well_mixed/PlainStepGrowthReactor.hpp"
#include "tests/lab/well_mixed/WellMixedRuns.hpp"
#include "tests/support/CaseName.hpp"

namespace {

// The mean of a value over replicas and its standard error.
struct Mean {
    double mean = 0;
    double standardError = 0;
};

Mean MeanOf(const std::vector<double>& values) {
    Mean m;
    for (double v : values) m.mean += v / static_cast<double>(values.size());
    double squares = 0;
    for (double v : values) squares += (v - m.mean) * (v - m.mean);
    m.standardError = std::sqrt(squares / static_cast<double>(values.size() - 1) / static_cast<double>(values.size()));
    return m;
}

// k = 1 in an area of 1 / ln 2: each pair is in contact with chance 1/2.
constexpr double halfChanceArea = 1.4426950408889634;
constexpr double pairChance = 0.5;

struct FirstPassCase {
    const char* name;
    int beads;
    std::vector<std::pair<int, int>> bonds;  // (from, to) before the pass
    float unbonding;
    std::function<double(const WellMixedStepGrowth&)> value;  // of the state after one pass
    double expected;                                          // its mean, counted by hand
};

int BondsOf(const WellMixedStepGrowth& run) { return run.beads - run.molecules; }

class FirstPassTest : public testing::TestWithParam<FirstPassCase> {};

TEST_P(FirstPassTest, MeanMatchesTheHandCount) {
    const FirstPassCase& t = GetParam();
    constexpr int replicas = 20000;
    std::vector<double> values;
    for (int r = 0; r < replicas; ++r) {
        WellMixedSetup setup = SetupOf(t.beads, halfChanceArea, r, 1.0);
        setup.probUnbond = t.unbonding;
        WellMixedStepGrowth run(setup);
        for (const auto& [from, to] : t.bonds) {
            run.next[static_cast<std::size_t>(from)] = to;
            run.prev[static_cast<std::size_t>(to)] = from;
            --run.molecules;
        }
        run.Pass();
        values.push_back(t.value(run));
    }
    const Mean m = MeanOf(values);
    EXPECT_NEAR(m.mean, t.expected, 4 * m.standardError);
}

// Each case's count, with c the contact chance of a pair and q the
// unbonding chance:
// - two monomers are one pair: they bond with chance c (counted twice, once
//   at each bead's search, it would be 1 - (1 - c)^2 = 0.75);
// - three monomers: one contact bonds one pair, two contacts make a chain
//   of three whatever the order, three (a triangle) give 0 -> 1 -> 2 and
//   refuse 2 -> 0 as a ring: 3c(1-c)^2 + 2 * 3c^2(1-c) + 2c^3 = 3c - c^3;
// - two monomers with q = 1/2: the bond 0 -> 1 breaks at once with chance
//   q, and then bead 1's turn finds the same contact and bonds back, to
//   break again with chance q: c (1 - q) + c q (1 - q) = 3c/4;
// - the chain 1 -> 0 and the monomer 2, q = 1/2: 2 -> 0 stands at the end
//   only if 0 and 2 are in contact (then 0 -> 2 forms at bead 0's turn and
//   must break, q), 1 -> 0 breaks at bead 1's turn (q), and 2 -> 0 survives
//   its own draw (1 - q): c q^2 (1 - q) = 1/16. A fresh draw at bead 2's
//   turn for a pair bead 0 already tried would add (1 - c) q c (1 - q).
INSTANTIATE_TEST_SUITE_P(
    HandCounts, FirstPassTest,
    testing::Values(
        FirstPassCase{"two_monomers_are_one_pair", 2, {}, 0.0f, [](const WellMixedStepGrowth& r) { return BondsOf(r); },
                      pairChance},
        FirstPassCase{"three_monomers_a_triangle_makes_two_bonds", 3, {}, 0.0f,
                      [](const WellMixedStepGrowth& r) { return BondsOf(r); }, 3 * pairChance - pairChance * pairChance * pairChance},
        FirstPassCase{"a_bond_broken_at_once_is_made_again_from_its_contact", 2, {}, 0.5f,
                      [](const WellMixedStepGrowth& r) { return BondsOf(r); }, 0.75 * pairChance},
        FirstPassCase{"a_pair_tried_once_is_not_tried_again", 3, {{1, 0}}, 0.5f,
                      [](const WellMixedStepGrowth& r) { return r.next[2] == 0 ? 1.0 : 0.0; }, pairChance * 0.25 * 0.5}),
    CaseName());

// A fresh box of the programs' size: 300 monomers in 60 x 60. Its first pass
// bonds one pair in each contact but where three beads touch each other:
// N (N - 1) / 2 (1 - e^(-k/A)) = 12.52 bonds, less about 10^-4 for the
// triangles, a conversion of 0.0417.
TEST(WellMixedStepGrowthTest, FirstPassOfThreeHundredMonomersBondsEachPairOnce) {
    constexpr int beads = 300;
    constexpr double area = 3600;
    constexpr int replicas = 4000;
    std::vector<double> bonds;
    for (int r = 0; r < replicas; ++r) {
        WellMixedStepGrowth run(SetupOf(beads, area, r));
        run.Pass();
        bonds.push_back(BondsOf(run));
    }
    const double expected = beads * (beads - 1) / 2.0 * -std::expm1(-ContactRingArea() / area);
    const Mean m = MeanOf(bonds);
    EXPECT_NEAR(m.mean, expected, 4 * m.standardError);
}

// However many passes, a molecule never bonds to its own start: with every
// contact certain, all beads end in one linear chain, not a ring.
TEST(WellMixedStepGrowthTest, EveryContactCertainMakesOneLinearChain) {
    WellMixedStepGrowth run(SetupOf(40, 1e-9, 7, 1.0));
    for (int pass = 0; pass < 5; ++pass) run.Pass();
    ASSERT_EQ(run.molecules, 1);
    EXPECT_EQ(run.Reactions().searchingEnds, 0);  // its own start is no candidate
    std::vector<long> counts;
    run.CountLengths(counts);
    ASSERT_EQ(counts.size(), 41u);
    EXPECT_EQ(counts[40], 1);
    // Certain contacts bond every end to the lowest start: 0-1, then 1's
    // chain end to 2, and so on.
    for (int i = 0; i + 1 < 40; ++i) EXPECT_EQ(run.next[static_cast<size_t>(i)], i + 1);
}

// No contact is ever drawn at a chance of 0, and a box of one bead has no pair.
TEST(WellMixedStepGrowthTest, NoPairNoBond) {
    WellMixedStepGrowth none(SetupOf(50, 3600, 1, 0.0));
    WellMixedStepGrowth alone(SetupOf(1, 1e-9, 1, 1.0));
    for (int pass = 0; pass < 20; ++pass) {
        none.Pass();
        alone.Pass();
    }
    EXPECT_EQ(none.molecules, 50);
    EXPECT_EQ(alone.molecules, 1);
}

// The extent of reaction averaged over passes `from` to `to` of one replica.
template <class Reactor, class Bonds>
double MeanExtent(Reactor& reactor, Bonds bonds, int beads, int from, int to) {
    for (int pass = 0; pass < from; ++pass) reactor.Pass();
    double sum = 0;
    for (int pass = from; pass < to; ++pass) {
        reactor.Pass();
        sum += static_cast<double>(bonds(reactor)) / beads;
    }
    return sum / (to - from);
}

struct EquilibriumCase {
    const char* name;
    int beads;
    double area;
    double unbonding;  // the panel's setting
    int productReplicas, referenceReplicas;
};

class ReversibleEquilibriumTest : public testing::TestWithParam<EquilibriumCase> {};

// The reversible equilibrium against the plain reference on its own stream:
// the same law, so the same mean extent of reaction within the two standard
// errors. The programs' density (100 beads in a third of their box, which
// costs the N^2 reference a ninth), at P_UB 50 (p near 0.70) and 75 (near
// 0.28, where monomers abound). Bonds relax at about q + 2 M k / A per pass
// (0.06 and 0.2 here), so 200 passes forget the start and 1500 give some 90
// to 300 independent looks per replica. Counting a monomer pair twice moves
// the mean by 6 and 60 of these standard errors.
TEST_P(ReversibleEquilibriumTest, MatchesThePlainReference) {
    if (sanitizedBuild) GTEST_SKIP() << "statistical: left to the plain build";
    const EquilibriumCase& t = GetParam();
    const float unbonding = UnbondingAt(t.unbonding);
    std::vector<double> product, reference;
    for (int r = 0; r < t.productReplicas; ++r) {
        WellMixedSetup setup = SetupOf(t.beads, t.area, r);
        setup.probUnbond = unbonding;
        WellMixedStepGrowth run(setup);
        product.push_back(MeanExtent(
            run, [](const WellMixedStepGrowth& w) { return BondsOf(w); }, t.beads, 200, 1700));
    }
    for (int r = 0; r < t.referenceReplicas; ++r) {
        PlainStepGrowthReactor plain(t.beads, -std::expm1(-ContactRingArea() / t.area), unbonding, 1000 + r);
        reference.push_back(MeanExtent(
            plain, [](const PlainStepGrowthReactor& w) { return w.Bonds(); }, t.beads, 200, 1700));
    }
    const Mean a = MeanOf(product);
    const Mean b = MeanOf(reference);
    EXPECT_NEAR(a.mean, b.mean, 4 * std::hypot(a.standardError, b.standardError))
        << "well-mixed " << a.mean << " +/- " << a.standardError << ", reference " << b.mean << " +/- "
        << b.standardError;
}

INSTANTIATE_TEST_SUITE_P(Settings, ReversibleEquilibriumTest,
                         testing::Values(EquilibriumCase{"hundred_beads_unbonding_50", 100, 1200, 50, 96, 32},
                                         EquilibriumCase{"hundred_beads_unbonding_75", 100, 1200, 75, 96, 32}),
                         CaseName());

}  // namespace
