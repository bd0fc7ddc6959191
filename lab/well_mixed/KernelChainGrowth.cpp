/*
 * Changes only the rate at which ends meet free beads: Pass fixes the conversion stage, then the
 * base class's pass asks SearchRate for each end that searches.
 */
#include "lab/well_mixed/KernelChainGrowth.hpp"

#include <utility>

#include "lab/well_mixed/ConversionStages.hpp"
#include "lab/well_mixed/SizeBins.hpp"

KernelChainGrowth::KernelChainGrowth(const WellMixedSetup& setup, ContactKernel contactKernel)
    : WellMixedChainGrowth(setup), kernel(std::move(contactKernel)), area(setup.area) {}

void KernelChainGrowth::Pass() {
    // The initiators are in chains from the start: the free beads are the
    // unreacted ones.
    stage_ = ConversionStageOf(free.Count(), beads);
    WellMixedChainGrowth::Pass();
}

double KernelChainGrowth::SearchRate(int bead, bool starting) const {
    if (starting) return kernel.Initiation(stage_) / area;
    const int chain = chainOf[static_cast<std::size_t>(bead)];
    // The length is the current one, so a chain grown from 4 to 5 earlier in this pass already
    // uses bin 3.
    return kernel.Capture(stage_, SizeBinOf(chainLength[static_cast<std::size_t>(chain)])) / area;
}
