// The kernel models fed the constant kernel k against the well-mixed model:
// the same rules and the same chances in law, from draws of their own, so
// their figures agree within the noise of their replicas. A pair drawn
// twice, a bin pair left out or a rate read from the wrong bin would not.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "lab/well_mixed/ContactChance.hpp"
#include "lab/well_mixed/KernelChainGrowth.hpp"
#include "lab/well_mixed/KernelStepGrowth.hpp"
#include "lab/well_mixed/SizeBins.hpp"
#include "tests/lab/well_mixed/WellMixedRuns.hpp"
#include "tests/support/CaseName.hpp"

namespace {

// Runs two implementations of the same growth process many times and compares the means of their
// figures. RunReplicas carries each run through a list of passes and stores what FiguresOf
// computes at each; ExpectSameMeans then compares the two samples pass by pass. Agreement is
// statistical, so the tolerance comes from the scatter of the replicas and not from a fixed
// number.
struct Figures {
    double conversion = 0, xn = 0, pdi = 0;
};

// Works from the chain counts by length, skipping entry 0. Two monomers and a dimer give 3 chains,
// mass 4 and squares 6: X_n is 4/3 and PDI is 6 x 3 / 16 = 1.125. At least one chain must exist,
// or the divisions have a zero below.
Figures FiguresOf(const WellMixedRun& run) {
    std::vector<long> counts;
    run.CountLengths(counts);
    double chains = 0, mass = 0, squares = 0;
    for (std::size_t x = 1; x < counts.size(); ++x) {
        chains += static_cast<double>(counts[x]);
        mass += static_cast<double>(counts[x]) * static_cast<double>(x);
        squares += static_cast<double>(counts[x]) * static_cast<double>(x * x);
    }
    return {run.Reactions().conversion, mass / chains, squares * chains / (mass * mass)};
}

struct ConstantCase {
    const char* name;
    bool chainGrowth;
    int initiators;
    float probBond, probUnbond;
};

using Start = std::function<std::unique_ptr<WellMixedRun>(const WellMixedSetup&)>;

// The figures of `replicas` runs after each of the passes, in that order.
std::vector<std::vector<Figures>> RunReplicas(const ConstantCase& t, const Start& start, int replicas,
                                      const std::vector<long>& passes) {
    // Indexed by pass first and replica second, so that each inner vector is one sample ready for
    // ExpectSameMeans.
    std::vector<std::vector<Figures>> figures(passes.size());
    for (int r = 0; r < replicas; ++r) {
        WellMixedSetup setup = SetupOf(300, 3600, r);
        setup.initiators = t.initiators;
        setup.probBond = t.probBond;
        setup.probUnbond = t.probUnbond;
        const std::unique_ptr<WellMixedRun> run = start(setup);
        // The same run goes on from one entry to the next and cannot go back, so the passes must
        // be listed in ascending order.
        for (std::size_t p = 0; p < passes.size(); ++p) {
            while (run->passes < passes[p]) run->Pass();
            figures[p].push_back(FiguresOf(*run));
        }
    }
    return figures;
}

// The member pointer picks the figure, so one function serves all three.
void ExpectSameMeans(const std::vector<Figures>& a, const std::vector<Figures>& b, double Figures::*figure,
                     const char* what, long pass) {
    auto meanAndVariance = [figure](const std::vector<Figures>& v, double& mean, double& variance) {
        mean = 0;
        for (const Figures& f : v) mean += f.*figure / static_cast<double>(v.size());
        variance = 0;
        // Dividing by n - 1 gives the sample variance and needs two replicas or more. The mean
        // must be complete before this loop starts.
        for (const Figures& f : v) variance += (f.*figure - mean) * (f.*figure - mean) / static_cast<double>(v.size() - 1);
    };
    double ma = 0, va = 0, mb = 0, vb = 0;
    meanAndVariance(a, ma, va);
    meanAndVariance(b, mb, vb);
    // The variances of the two means add only if the samples are independent, which is why the
    // kernel runs are given a stream of their own.
    const double se = std::sqrt(va / static_cast<double>(a.size()) + vb / static_cast<double>(b.size()));
    // Four standard errors leave room for chance: the three cases make 36 comparisons between
    // them, and a limit of two would be crossed now and then by models that agree.
    EXPECT_NEAR(ma, mb, 4 * se) << what << " at pass " << pass;
}

class ConstantKernelTest : public testing::TestWithParam<ConstantCase> {};

TEST_P(ConstantKernelTest, ReproducesTheWellMixedModel) {
    const ConstantCase& t = GetParam();
    // The bins reach 300, the same number RunReplicas hands to SetupOf; change the two together.
    const ContactKernel k = ContactKernel::Constant(ContactRingArea(), SizeBinsUpTo(300));
    const std::vector<long> passes = {1, 5, 20, 80};
    constexpr int replicas = 400;
    Start mixed, kernel;
    if (t.chainGrowth) {
        mixed = [](const WellMixedSetup& s) { return std::make_unique<WellMixedChainGrowth>(s); };
        // The setup is taken by value so that its stream can be replaced in the copy. The kernel
        // is captured by reference, which holds because k outlives both calls of RunReplicas.
        kernel = [&k](WellMixedSetup s) { s.stream = kernelModelStream; return std::make_unique<KernelChainGrowth>(s, k); };
    } else {
        mixed = [](const WellMixedSetup& s) { return std::make_unique<WellMixedStepGrowth>(s); };
        kernel = [&k](WellMixedSetup s) { s.stream = kernelModelStream; return std::make_unique<KernelStepGrowth>(s, k); };
    }
    const auto a = RunReplicas(t, mixed, replicas, passes), b = RunReplicas(t, kernel, replicas, passes);
    for (std::size_t p = 0; p < passes.size(); ++p) {
        ExpectSameMeans(a[p], b[p], &Figures::conversion, "conversion", passes[p]);
        ExpectSameMeans(a[p], b[p], &Figures::xn, "X_n", passes[p]);
        ExpectSameMeans(a[p], b[p], &Figures::pdi, "PDI", passes[p]);
    }
}

INSTANTIATE_TEST_SUITE_P(Models, ConstantKernelTest,
                         testing::Values(ConstantCase{"step_growth", false, 0, 0, 0},
                                         ConstantCase{"step_growth_unbonding", false, 0, 0, 0.01f},
                                         ConstantCase{"chain_growth", true, 20, 0.1f, 0.01f}),
                         CaseName());

}  // namespace
