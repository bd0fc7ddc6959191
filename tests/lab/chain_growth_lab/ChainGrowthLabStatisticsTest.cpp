// Terminating chain growth with fast initiation lands within noise of the
// geometric distribution from 2 that the mechanism implies.
#include <gtest/gtest.h>

#include <cmath>

#include "lab/chain_growth_lab/ChainGrowthLabModel.hpp"
#include "lab/chain_growth_lab/ChainGrowthSettings.hpp"
#include "tests/lab/support/InProcessReplicas.hpp"
#include "tests/lab/support/SanitizedBuild.hpp"

namespace {

TEST(ChainGrowthLabStatistics, TerminatingChainsAreGeometricFromTwo) {
    if (sanitizedBuild) GTEST_SKIP() << "statistical check: plain build only";
    LabSettings s;
    ChainGrowthOf(s).initiators = 20;
    s.energy = 0;         // every initiator starts at its first contact
    ChainGrowthOf(s).termination = 400;  // 4 % per pass: nearly every chain has ended after 200 passes
    s.passes = 200;
    s.sampleEvery = 100;
    s.replicas = 8;
    s.seed = 4242;
    const Aggregate a = RunAndAggregate(chainGrowthLabModel, s);
    // Pooled started chains: their mean m sets alpha = (m - 2) / (m - 1), and
    // the geometric from 2 then has variance (m - 2)(m - 1), so its PDI is
    // 1 + (m - 2)(m - 1) / m^2.
    double chains = 0, beads = 0;
    for (size_t x = 2; x < a.pooledFinalCounts.size(); ++x) {
        chains += static_cast<double>(a.pooledFinalCounts[x]);
        beads += static_cast<double>(a.pooledFinalCounts[x]) * static_cast<double>(x);
    }
    const double m = beads / chains;
    const double geometricPdi = 1 + (m - 2) * (m - 1) / (m * m);
    const Estimate& pdi = FinalFigure(a, "started_pdi");
    const Estimate& waiting = FinalFigure(a, "waiting_fraction");
    EXPECT_EQ(waiting.mean, 0) << "with energy 0 every initiator should have started";
    EXPECT_GT(m, 3);
    // Wide: about four standard errors of 8 replicas (0.05 here). A pool
    // that the chains deplete narrows the distribution below the law; these
    // short chains take less than a fifth of the monomers.
    EXPECT_NEAR(pdi.mean, geometricPdi, 0.2) << "X_n " << m << ", PDI " << pdi.mean << " +- " << pdi.standardError;
}

}  // namespace
