// Reversible step growth lands within noise of Flory's most-probable
// distribution at the measured extent of reaction.
#include <gtest/gtest.h>

#include <cmath>

#include "lab/step_growth_lab/StepGrowthLabModel.hpp"
#include "lab/step_growth_lab/StepGrowthSettings.hpp"
#include "tests/lab/support/InProcessReplicas.hpp"
#include "tests/lab/support/SanitizedBuild.hpp"

namespace {

TEST(StepGrowthLabStatistics, EquilibriumIsFlory) {
    if (sanitizedBuild) GTEST_SKIP() << "statistical check: plain build only";
    LabSettings s;
    StepGrowthOf(s).unbonding = 50;  // equilibrium within about 100 passes
    s.passes = 200;
    s.sampleEvery = 50;
    s.replicas = 8;
    s.seed = 2718;
    const Aggregate a = RunAndAggregate(stepGrowthLabModel, s);
    const Estimate& p = FinalFigure(a, "conversion");
    const Estimate& xn = FinalFigure(a, "xn");
    const Estimate& pdi = FinalFigure(a, "pdi");
    // Carothers holds exactly in every replica (bonds = beads - molecules),
    // and so in the means only to within the spread of p.
    EXPECT_NEAR(xn.mean, 1 / (1 - p.mean), 0.1);
    // An equilibrium, far from both no bonds and all bonds.
    EXPECT_GT(p.mean, 0.6);
    EXPECT_LT(p.mean, 0.8);
    // Flory: PDI = 1 + p. Wide: about four standard errors of 8 replicas.
    EXPECT_NEAR(pdi.mean, 1 + p.mean, 0.15) << "p " << p.mean << ", PDI " << pdi.mean << " +- " << pdi.standardError;
}

}  // namespace
