// The reversible law's extent of reaction, mass action with each pair of
// beads counted once, against the well-mixed model's equilibrium.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "lab/statistics/Aggregation.hpp"
#include "lab/step_growth_lab/StepGrowthLabModel.hpp"
#include "lab/step_growth_lab/StepGrowthSettings.hpp"
#include "lab/well_mixed/WellMixedRun.hpp"
#include "tests/lab/support/SanitizedBuild.hpp"

namespace {

// The law's p for the settings: the PDI of Flory's law is 1 + p.
double LawExtent(const LabSettings& s) {
    Aggregate end;
    end.replicas = 1;
    end.finalFigures.assign(stepGrowthLabModel.figureNames.size(), Estimate{0.7, 0.01, 1});
    end.pooledTheoryCounts = {0, 30, 20, 10};
    const nlohmann::json theory = stepGrowthLabModel.CompareWithTheory(s, end);
    return theory.at("law").at("pdi").get<double>() - 1;
}

// Ten times sparser than the programs' box (3,000 beads in 600 x 600), at
// P_UB 25, so that an end's chance to bond in a pass, about M k / A = 0.0025,
// takes only about 0.0003 off p. The law takes Flory's monomer fraction,
// (1 - p)^2; the rules leave some 9 % more monomers than that (a monomer pair
// is one chance where a monomer and a longer molecule are two), which the
// rate equations of the same rules, solved to their steady state, put at
// 0.0011 below the law. 40 replicas of this test measure 0.7015 +/- 0.0004,
// 0.0018 below the law's 0.7033; so the mean of these 6 lies within 0.0025
// of the law, plus four of its standard errors (about 0.0004). Counting each
// monomer pair twice, as p / (1 - p)^2 = K alone does, gives 0.7087, 0.007
// above the well-mixed equilibrium.
TEST(StepGrowthMassAction, LawIsTheWellMixedEquilibrium) {
    if (sanitizedBuild) GTEST_SKIP() << "statistical check: plain build only";
    LabSettings s;
    s.beads = 3000;
    s.box = 600;
    StepGrowthOf(s).unbonding = 25;
    const double law = LawExtent(s);
    std::vector<double> means;
    for (int r = 0; r < 6; ++r) {
        const std::unique_ptr<WellMixedRun> run = stepGrowthLabModel.StartWellMixed(s, r);
        // Bonds relax at about q + 2 M k / A = 0.006 per pass.
        for (int pass = 0; pass < 1500; ++pass) run->Pass();
        double sum = 0;
        constexpr int averaged = 3000;
        for (int pass = 0; pass < averaged; ++pass) {
            run->Pass();
            sum += static_cast<double>(run->Reactions().reacted) / s.beads;
        }
        means.push_back(sum / averaged);
    }
    double mean = 0;
    for (double m : means) mean += m / static_cast<double>(means.size());
    double squares = 0;
    for (double m : means) squares += (m - mean) * (m - mean);
    const double standardError = std::sqrt(squares / static_cast<double>(means.size() - 1) / means.size());
    EXPECT_NEAR(mean, law, 0.0025 + 4 * standardError) << "standard error " << standardError;
}

// At the programs' box and P_UB 50 the law gives 0.7022 (the root of
// p / (1 - p)^2 = 8.284 (1 - (1 - p)^2 / 2), by hand: 0.7022 / 0.08868 =
// 7.918 = 8.284 x 0.9557); the well-mixed model measures 0.6991 +/- 0.0005.
TEST(StepGrowthMassAction, ProgramsBoxAtUnbondingFifty) {
    LabSettings s;
    StepGrowthOf(s).unbonding = 50;
    EXPECT_NEAR(LawExtent(s), 0.7022, 0.0001);
}

}  // namespace
