// The kernel estimator on runs whose kernel is known: measured as the box's
// is, the well-mixed model's kernel is k in every bin, and a kernel model's
// is the kernel it runs on, within each bin's standard error, pooled and by
// conversion stage. A count that
// took a pair twice, a bin that took another's pairs or a search that
// examined the wrong knownBeads would move a bin by many of its errors.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "lab/kernel/WellMixedKernelPass.hpp"
#include "lab/statistics/KernelEstimates.hpp"
#include "lab/well_mixed/ContactChance.hpp"
#include "lab/well_mixed/ConversionStages.hpp"
#include "lab/well_mixed/KernelChainGrowth.hpp"
#include "lab/well_mixed/KernelStepGrowth.hpp"
#include "lab/well_mixed/SizeBins.hpp"
#include "tests/lab/well_mixed/WellMixedRuns.hpp"
#include "tests/support/CaseName.hpp"

namespace {

constexpr int knownBeads = 300;
constexpr double knownArea = 3600;
// Events a bin holds before its error is read as a standard error: below
// that the jackknife's own spread is too wide.
constexpr double countedFrom = 20;
// A bin's estimate within this many of its standard errors of the truth;
// the largest seen over these cases' 106 bins was 3.1.
constexpr double tolerance = 3.5;

const int knownBins = SizeBinsUpTo(knownBeads);

// A kernel that differs in every bin, for the kernel models.
ContactKernel SteppedKernel() {
    ContactKernel kernel = ContactKernel::Constant(0, knownBins);
    for (int a = 0; a < knownBins; ++a)
        for (int b = 0; b < knownBins; ++b) kernel.pair[static_cast<std::size_t>(a * knownBins + b)] = 1.6 / (1 + 0.3 * (a + b));
    for (int b = 0; b < knownBins; ++b) kernel.capture[static_cast<std::size_t>(b)] = 0.4 + 0.15 * b;
    kernel.initiation = 1.5;
    return kernel;
}

// SteppedKernel again, each conversion stage's tables its own: stage s at
// 1 + 0.15 s times the pooled values, so that a cell counted in the wrong
// stage, or a stage taken from the wrong conversion, lands many errors off.
ContactKernel StagedKernel() {
    ContactKernel kernel = SteppedKernel();
    kernel.stages = conversionStages;
    for (int s = 0; s < kernel.stages; ++s) {
        const double factor = 1 + 0.15 * s;
        for (double k : kernel.pair) kernel.stagePair.push_back(factor * k);
        for (double k : kernel.capture) kernel.stageCapture.push_back(factor * k);
        kernel.stageInitiation.push_back(factor * kernel.initiation);
    }
    return kernel;
}

struct KnownCase {
    const char* name;
    bool chainGrowth;
    int initiators;
    float probBond, probUnbond;
    long passes;
    int replicas;
    bool kernelModel;  // a kernel model on SteppedKernel, else the well-mixed model (k)
    bool staged = false;  // the kernel model on StagedKernel
    bool rejoins = false;  // the kernel model on SteppedKernel with RejoinChances
};

// Chances for the pairs a break left, 0.3 / lag: far above any pair's
// chance by its sizes (K / A about 4 x 10^-4), so that a pair counted at the
// wrong lag, or a break not remembered, shows.
std::vector<double> RejoinChances() {
    std::vector<double> chances;
    for (int lag = 1; lag <= rejoinLags; ++lag) chances.push_back(0.3 / lag);
    return chances;
}

ContactKernel KernelOf(const KnownCase& t) {
    ContactKernel kernel = t.staged ? StagedKernel() : SteppedKernel();
    if (t.rejoins) kernel.rejoin = RejoinChances();
    return kernel;
}

KernelEstimate Measure(const KnownCase& t) {
    std::vector<KernelTally> tallies;
    for (int r = 0; r < t.replicas; ++r) {
        WellMixedSetup setup = SetupOf(knownBeads, knownArea, r);
        setup.initiators = t.initiators;
        setup.probBond = t.probBond;
        setup.probUnbond = t.probUnbond;
        KernelTally tally;
        if (t.chainGrowth) {
            tally.StartChainGrowth(knownBins, knownBeads, t.probBond);
            ChainGrowthKernelCounter counter(tally);
            WellMixedChainGrowth plain(setup);
            KernelChainGrowth stepped(setup, KernelOf(t));
            WellMixedChainGrowth& run = t.kernelModel ? stepped : plain;
            for (long p = 0; p < t.passes; ++p) MeasuredPass(run, counter);
        } else {
            tally.StartStepGrowth(knownBins);
            StepGrowthKernelCounter counter(tally);
            WellMixedStepGrowth plain(setup);
            KernelStepGrowth stepped(setup, KernelOf(t));
            WellMixedStepGrowth& run = t.kernelModel ? stepped : plain;
            for (long p = 0; p < t.passes; ++p) MeasuredPass(run, counter);
        }
        tallies.push_back(tally);
    }
    return EstimateKernel(tallies, knownArea);
}

void ExpectWithin(const KernelValue& measured, double events, double truth, const std::string& where, int& checked) {
    if (events < countedFrom) return;
    ++checked;
    EXPECT_NEAR(measured.value, truth, tolerance * measured.standardError) << where << ", " << events << " events";
}

class KnownKernelTest : public testing::TestWithParam<KnownCase> {};

TEST_P(KnownKernelTest, EveryBinMeasuresTheKernelItRanOn) {
    const KnownCase& t = GetParam();
    const KernelEstimate e = Measure(t);
    const ContactKernel truth = t.kernelModel ? KernelOf(t) : ContactKernel::Constant(ContactRingArea(), knownBins);
    int checked = 0;
    if (!t.staged) {
        for (const PairBin& p : e.pairs)
            ExpectWithin(p.k, p.contacts, truth.Pair(p.end, p.start),
                         "pair bin (" + std::to_string(p.end) + ", " + std::to_string(p.start) + ")", checked);
        for (const CaptureBin& c : e.captures)
            ExpectWithin(c.k, c.captures, truth.Capture(c.length), "length bin " + std::to_string(c.length), checked);
        if (t.chainGrowth) ExpectWithin(e.initiation.k, e.initiation.starts, truth.initiation, "initiation", checked);
    }
    // By conversion stage, every run: the well-mixed model's is k at every
    // stage, a kernel model's the stage's own (its pooled one without stages).
    int staged = 0;
    for (const StageBin& b : e.stageBins) {
        const double value = b.first < 0 ? truth.Initiation(b.stage)
                             : t.chainGrowth ? truth.Capture(b.stage, b.first)
                                             : truth.Pair(b.stage, b.first, b.second);
        ExpectWithin(b.k, b.events, value,
                     "stage " + std::to_string(b.stage) + " cell (" + std::to_string(b.first) + ", " + std::to_string(b.second) + ")",
                     staged);
    }
    // The pairs a break left: a kernel model's own chances; the well-mixed
    // model's pair chance, 1 - exp(-k / A), as any pair's.
    int rejoined = 0;
    for (const RejoinBin& r : e.rejoin) {
        if (t.kernelModel && !t.rejoins) continue;
        const double value = t.rejoins ? RejoinChances()[static_cast<std::size_t>(r.lag - 1)]
                                       : -std::expm1(-ContactRingArea() / knownArea);
        ExpectWithin(r.chance, r.contacts, value, "rejoin at lag " + std::to_string(r.lag), rejoined);
    }
    if (t.rejoins) {
        EXPECT_GE(rejoined, 10);
    }
    // No model without space remembers which molecules just grew.
    if (!t.chainGrowth) {
        int grown = 0;
        ExpectWithin(e.justGrown.ratio, e.justGrown.contacts, 1, "the pairs of molecules that just grew", grown);
        EXPECT_EQ(grown, 1);
    }
    EXPECT_GE(checked + staged, t.chainGrowth ? 4 : 10);
    EXPECT_GE(staged, t.chainGrowth ? 3 : 10);
}

// Step growth to high conversion, with unbonding too (bonds broken and made
// again, fragments), and chain growth with fast starts (many ends, every
// length) and with slow ones (few starts, their draw unseen when they meet
// nothing).
INSTANTIATE_TEST_SUITE_P(
    Runs, KnownKernelTest,
    testing::Values(KnownCase{"well_mixed_step_growth", false, 0, 0, 0, 400, 24, false},
                    KnownCase{"well_mixed_step_growth_unbonding", false, 0, 0, 0.01f, 300, 24, false},
                    KnownCase{"kernel_model_step_growth", false, 0, 0, 0, 400, 24, true},
                    KnownCase{"well_mixed_fast_starts", true, 30, 1, 0, 300, 24, false},
                    KnownCase{"well_mixed_slow_starts", true, 30, 0.01f, 0, 300, 24, false},
                    KnownCase{"kernel_model_chain_growth", true, 30, 0.05f, 0, 300, 24, true},
                    KnownCase{"staged_kernel_model_step_growth", false, 0, 0, 0, 400, 24, true, true},
                    KnownCase{"rejoining_kernel_model_step_growth", false, 0, 0, 0.02f, 300, 24, true, false, true},
                    KnownCase{"staged_kernel_model_chain_growth", true, 30, 0.05f, 0, 300, 24, true, true}),
    CaseName());

}  // namespace
