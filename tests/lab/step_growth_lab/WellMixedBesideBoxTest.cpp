// The step-growth box beside its well-mixed model: the box's result is the
// same with it, the two are sampled alike, and irreversible step growth
// departs from well-mixed kinetics as large molecules meet ever more slowly.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "lab/replica/ReplicaRunner.hpp"
#include "lab/run_folder/ReplicaFile.hpp"
#include "lab/step_growth_lab/StepGrowthLabModel.hpp"
#include "lab/step_growth_lab/StepGrowthSettings.hpp"
#include "tests/lab/support/WellMixedBeside.hpp"

namespace {

TEST(StepGrowthWellMixedBeside, BoxResultUnchangedAndSampledAlike) {
    LabSettings s;
    s.beads = 80;
    s.passes = 23;
    s.sampleEvery = 5;
    StepGrowthOf(s).unbonding = 50;
    s.replicas = 3;
    s.seed = 9;
    const nlohmann::json alone = ReplicaToJson(RunReplica(stepGrowthLabModel, s, 2));
    const BoxAndWellMixed both = RunBoxWithWellMixed(stepGrowthLabModel, s, 2);
    EXPECT_EQ(ReplicaToJson(both.box), alone);
    // Box replica 2's block of ten: well-mixed replicas 20 to 29.
    ASSERT_EQ(both.wellMixed.replicas.size(), 10u);
    for (std::size_t i = 0; i < both.wellMixed.replicas.size(); ++i) {
        const ReplicaResult& mixed = both.wellMixed.replicas[i];
        EXPECT_EQ(mixed.replica, static_cast<int>(20 + i));
        ASSERT_EQ(mixed.samples.size(), both.box.samples.size());
        for (std::size_t k = 0; k < mixed.samples.size(); ++k) EXPECT_EQ(mixed.samples[k].pass, both.box.samples[k].pass);
        EXPECT_EQ(mixed.passes, 23);
    }
    // The same well-mixed replica whichever task runs it.
    RateTally rates;
    std::vector<long> counts;
    long pass = 0;
    const ReplicaResult again = RunWellMixedReplica(stepGrowthLabModel, s, 21, 0.5, rates, counts, pass);
    EXPECT_EQ(ReplicaToJson(again), ReplicaToJson(both.wellMixed.replicas[1]));
}

// Second-order kinetics holds early and fails as molecules grow: by pass 100
// the box's X_n lies far below the well-mixed model's. Measured with these
// seeds: 6 box replicas, X_n 6.36 against 8.70, gap -13.2 standard errors
// against a 95 % level of 3.0; 3 times the level leaves room for other
// seeds' noise (about one standard error of the box's mean, and the spread
// of the standard error itself).
TEST(StepGrowthWellMixedBeside, IrreversibleBoxFallsBehindWellMixedKinetics) {
    LabSettings s;
    s.passes = 100;
    s.replicas = 6;
    s.seed = 3;
    const BesideRun run = RunBeside(stepGrowthLabModel, s);
    const FigureGap xn = GapAt(stepGrowthLabModel, run, 100, "xn");
    EXPECT_LT(xn.gap, -3 * xn.level95) << "box " << xn.box.mean << ", well-mixed " << xn.wellMixed.mean;
    EXPECT_GT(xn.level95, 1.5);
    EXPECT_LT(xn.level95, 4);
}

}  // namespace
