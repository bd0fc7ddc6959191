#include "lab/well_mixed/ContactKernel.hpp"

#include <algorithm>

namespace {

int Clamped(int bin, int bins) { return std::clamp(bin, 0, std::max(bins - 1, 0)); }

}  // namespace

double ContactKernel::Pair(int a, int b) const {
    if (bins <= 0 || pair.size() < static_cast<std::size_t>(bins) * static_cast<std::size_t>(bins)) return 0;
    const std::size_t row = static_cast<std::size_t>(Clamped(a, bins));
    return pair[row * static_cast<std::size_t>(bins) + static_cast<std::size_t>(Clamped(b, bins))];
}

double ContactKernel::Capture(int bin) const {
    if (capture.empty()) return 0;
    return capture[static_cast<std::size_t>(std::clamp(bin, 0, static_cast<int>(capture.size()) - 1))];
}

ContactKernel ContactKernel::Constant(double k, int bins) {
    ContactKernel kernel;
    kernel.bins = bins;
    kernel.pair.assign(static_cast<std::size_t>(bins) * static_cast<std::size_t>(bins), k);
    kernel.capture.assign(static_cast<std::size_t>(bins), k);
    kernel.initiation = k;
    return kernel;
}
