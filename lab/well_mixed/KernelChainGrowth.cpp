#include "lab/well_mixed/KernelChainGrowth.hpp"

#include <utility>

#include "lab/well_mixed/SizeBins.hpp"

KernelChainGrowth::KernelChainGrowth(const WellMixedSetup& setup, ContactKernel contactKernel)
    : WellMixedChainGrowth(setup), kernel(std::move(contactKernel)), area(setup.area) {}

double KernelChainGrowth::SearchRate(int bead, bool starting) const {
    if (starting) return kernel.initiation / area;
    const int chain = chainOf[static_cast<std::size_t>(bead)];
    return kernel.Capture(SizeBinOf(chainLength[static_cast<std::size_t>(chain)])) / area;
}
