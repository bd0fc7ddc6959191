// The well-mixed step growth against laws that follow from its rules by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lab/well_mixed/WellMixedStepGrowth.hpp"
#include "tests/lab/well_mixed/WellMixedRuns.hpp"

namespace {

// Two monomers: bead 0 meets bead 1 with chance c = 1 - e^(-k/A); failing
// that, bead 1 meets bead 0 with chance c. One pass bonds them with chance
// 1 - (1 - c)^2.
TEST(WellMixedStepGrowthTest, TwoMonomersBondAtOnePassByEitherTurn) {
    constexpr int replicas = 20000;
    constexpr double area = 8;
    int bonded = 0;
    for (int r = 0; r < replicas; ++r) {
        WellMixedStepGrowth run(SetupOf(2, area, r, 1.0));
        run.Pass();
        bonded += run.starts.Count() == 1;
    }
    const double c = 1 - std::exp(-1.0 / area);
    const double expected = 1 - (1 - c) * (1 - c);
    EXPECT_NEAR(static_cast<double>(bonded) / replicas, expected,
                4 * std::sqrt(expected * (1 - expected) / replicas));
}

// However many passes, a molecule never bonds to its own start: with every
// contact certain, all beads end in one linear chain, not a ring.
TEST(WellMixedStepGrowthTest, EveryContactCertainMakesOneLinearChain) {
    WellMixedStepGrowth run(SetupOf(40, 1e-9, 7, 1.0));
    for (int pass = 0; pass < 5; ++pass) run.Pass();
    ASSERT_EQ(run.starts.Count(), 1);
    std::vector<long> counts;
    run.CountLengths(counts);
    ASSERT_EQ(counts.size(), 41u);
    EXPECT_EQ(counts[40], 1);
    // Certain contacts bond every end to the lowest start: 0-1, then 1's
    // chain end to 2, and so on.
    for (int i = 0; i + 1 < 40; ++i) EXPECT_EQ(run.next[static_cast<size_t>(i)], i + 1);
}

// At equilibrium, bonds form at (1 - q) M^2 k / A per pass (M molecules, each
// with an end and a start; a new bond is at once exposed to its own
// unbonding draw) and break at q p N: p / (1 - p)^2 = k rho (1 - q) / q.
// That holds while an end's chance to bond in a pass, about M k / A, is
// small: at the programs' density it is 0.024 and takes 0.0016 off p. Ten
// times sparser (rho = 1/120, q from the panel's 25 so that p stays near
// 0.71), it takes 0.0003 off, about one standard error of this test.
TEST(WellMixedStepGrowthTest, ReversibleEquilibriumFollowsMassAction) {
    constexpr int beads = 3000;
    constexpr double area = 360000;
    const float unbonding = UnbondingAt(25);
    const double q = static_cast<double>(unbonding);
    const double k = ContactRingArea();
    const double right = k * (beads / area) * (1 - q) / q;
    // p / (1 - p)^2 = K: p = 1 + 1/(2K) - sqrt(1/K + 1/(4K^2)).
    const double expected = 1 + 1 / (2 * right) - std::sqrt(1 / right + 1 / (4 * right * right));
    std::vector<double> means;
    for (int r = 0; r < 6; ++r) {
        WellMixedSetup setup = SetupOf(beads, area, r);
        setup.probUnbond = unbonding;
        WellMixedStepGrowth run(setup);
        // Bonds relax at about q + 2 M k / A = 0.006 per pass.
        for (int pass = 0; pass < 1500; ++pass) run.Pass();
        double sum = 0;
        constexpr int averaged = 3000;
        for (int pass = 0; pass < averaged; ++pass) {
            run.Pass();
            sum += 1 - static_cast<double>(run.starts.Count()) / beads;
        }
        means.push_back(sum / averaged);
    }
    double mean = 0;
    for (double m : means) mean += m / static_cast<double>(means.size());
    double squares = 0;
    for (double m : means) squares += (m - mean) * (m - mean);
    const double standardError = std::sqrt(squares / static_cast<double>(means.size() - 1) / means.size());
    EXPECT_NEAR(mean, expected, 4 * standardError) << "standard error " << standardError;
}

}  // namespace
