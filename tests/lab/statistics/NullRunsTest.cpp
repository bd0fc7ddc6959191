// The comparisons' levels hold under the null: with the box replaced by
// well-mixed replicas, a test at 95 % finds "beyond noise" in about 5 % of
// comparisons, and in 2 to 8 % of 200 (the binomial spread of 200 is 1.5 %).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lab/statistics/CurveGap.hpp"
#include "lab/statistics/WellMixedComparison.hpp"
#include "lab/well_mixed/WellMixedStepGrowth.hpp"
#include "tests/lab/support/SanitizedBuild.hpp"
#include "tests/lab/well_mixed/WellMixedRuns.hpp"

namespace {

constexpr int nullComparisons = 200;
constexpr int boxSize = 8;          // the "box": as many replicas as a run's default
constexpr int referenceSize = 80;   // ten times as many, the well-mixed model's default
constexpr int samples = 30;         // passes 2, 4, ..., 60
constexpr int beads = 100;          // at the programs' density
constexpr double area = 1200;

// One replica's extent of reaction at each sample, and its final histogram.
struct NullReplica {
    std::vector<double> conversion;
    std::vector<long> final;
};

NullReplica RunNullReplica(int replica) {
    WellMixedSetup setup = SetupOf(beads, area, replica);
    setup.probUnbond = UnbondingAt(50);
    WellMixedStepGrowth run(setup);
    NullReplica r;
    for (int s = 0; s < samples; ++s) {
        run.Pass();
        run.Pass();
        r.conversion.push_back(static_cast<double>(beads - run.molecules) / beads);
    }
    run.CountLengths(r.final);
    return r;
}

// The conversion curves of replicas from..from+count-1, by sample.
std::vector<std::vector<double>> Curves(const std::vector<NullReplica>& runs, int from, int count) {
    std::vector<std::vector<double>> bySample(samples);
    for (int s = 0; s < samples; ++s)
        for (int r = from; r < from + count; ++r) bySample[static_cast<std::size_t>(s)].push_back(runs[r].conversion[s]);
    return bySample;
}

class NullRunsTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        runs_ = new std::vector<NullReplica>();
        for (int r = 0; r < nullComparisons * (boxSize + referenceSize); ++r) runs_->push_back(RunNullReplica(r));
    }
    static void TearDownTestSuite() {
        delete runs_;
        runs_ = nullptr;
    }
    // Comparison c: its box and its reference, replicas of their own.
    static int BoxFrom(int c) { return c * (boxSize + referenceSize); }
    static int ReferenceFrom(int c) { return BoxFrom(c) + boxSize; }
    static std::vector<NullReplica>* runs_;
};

std::vector<NullReplica>* NullRunsTest::runs_ = nullptr;

// The largest gap over the 30 samples, each against its own one-sample
// level, against the curve-wide level of that ratio: beyond it in 2 to 8 %
// of the null comparisons (14 of these 200; about 5.5 % is expected, since
// a 95 % level taken from 200 draws is passed a little more often than 1 in
// 20). Against the level of its own sample alone, as the largest gap was
// once judged, the same comparisons find "beyond" in far more (100 of 200
// here, where the samples of a fast equilibrium are nearly independent).
TEST_F(NullRunsTest, CurveWideLevelHoldsItsLevel) {
    if (sanitizedBuild) GTEST_SKIP() << "statistical: left to the plain build";
    int beyond = 0, beyondOneSampleLevel = 0;
    for (int c = 0; c < nullComparisons; ++c) {
        const auto box = Curves(*runs_, BoxFrom(c), boxSize);
        const auto reference = Curves(*runs_, ReferenceFrom(c), referenceSize);
        // Each sample's gap against its own level, as the lab takes them.
        std::vector<double> levels;
        for (const std::vector<double>& atSample : reference) levels.push_back(GapLevel95(atSample, boxSize, 7));
        const CurveGap curve = LargestGapOverCurve(box, reference, levels, 1000 + static_cast<std::uint32_t>(c));
        ASSERT_EQ(curve.samples, samples);
        beyond += std::fabs(curve.gap) > curve.level95;
        const std::size_t at = static_cast<std::size_t>(curve.sample);
        beyondOneSampleLevel += std::fabs(curve.gap) > levels[at];
    }
    const double rate = static_cast<double>(beyond) / nullComparisons;
    EXPECT_GE(rate, 0.02) << beyond << " of " << nullComparisons;
    EXPECT_LE(rate, 0.08) << beyond << " of " << nullComparisons;
    EXPECT_GT(static_cast<double>(beyondOneSampleLevel) / nullComparisons, 0.1) << beyondOneSampleLevel;
}

// The Kolmogorov distance of the pooled final weight fractions against its
// level from same-size subsets: beyond it in 2 to 8 % of the comparisons
// (11 of these 200).
TEST_F(NullRunsTest, DistributionTestHoldsItsLevel) {
    if (sanitizedBuild) GTEST_SKIP() << "statistical: left to the plain build";
    int beyond = 0;
    for (int c = 0; c < nullComparisons; ++c) {
        std::vector<std::vector<long>> box, reference;
        for (int r = BoxFrom(c); r < BoxFrom(c) + boxSize; ++r) box.push_back((*runs_)[r].final);
        for (int r = ReferenceFrom(c); r < ReferenceFrom(c) + referenceSize; ++r) reference.push_back((*runs_)[r].final);
        const DistributionGap g = DistributionGapOf(box, reference, 2000 + static_cast<std::uint32_t>(c));
        beyond += g.kolmogorov > g.kolmogorov95;
    }
    const double rate = static_cast<double>(beyond) / nullComparisons;
    EXPECT_GE(rate, 0.02) << beyond << " of " << nullComparisons;
    EXPECT_LE(rate, 0.08) << beyond << " of " << nullComparisons;
}

}  // namespace
