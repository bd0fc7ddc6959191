// The chain-growth box beside its well-mixed model: with termination the
// started chains' distribution is the well-mixed one, the finite pool's
// narrowing included.
#include <gtest/gtest.h>

#include "lab/chain_growth_lab/ChainGrowthLabModel.hpp"
#include "lab/chain_growth_lab/ChainGrowthSettings.hpp"
#include "tests/lab/support/WellMixedBeside.hpp"

namespace {

// The rate differs (a growing end in the box captures at about 0.7 of the
// well-mixed rate, so chains end shorter), but the distribution of started
// chains, pooled over 8 replicas, lies within the noise of 8 well-mixed
// replicas. Measured at the end: total variation 0.116 against a 95 % level
// of 0.126 with seed 5; 0.061, 0.088 and 0.085 against 0.122 to 0.128 with
// seeds 6 to 8. At equal conversion, the test of the verdict: Kolmogorov
// distances of the weight fractions 0.064, 0.077, 0.0995 and 0.043 against
// levels of 0.097, 0.110, 0.095 and 0.105 with seeds 5 to 8 (seed 7 beyond,
// by a little: the one in twenty).
TEST(ChainGrowthWellMixedBeside, TerminatingChainsHaveTheWellMixedDistribution) {
    LabSettings s;
    ChainGrowthOf(s).initiators = 20;
    s.energy = 0;
    ChainGrowthOf(s).termination = 400;
    s.passes = 200;
    s.replicas = 8;
    s.seed = 5;
    const BesideRun run = RunBeside(chainGrowthLabModel, s);
    EXPECT_LE(run.comparison.atEnd.distance, run.comparison.atEnd.noise95);
    EXPECT_LE(run.comparison.atEqualConversion.kolmogorov, run.comparison.atEqualConversion.kolmogorov95);
}

}  // namespace
