/*
 * Looks up contact areas in flat row-major tables, clamping each index to the table's ends. The
 * lookups by stage use the stage tables when these are large enough and otherwise fall back to the
 * pooled ones, which give 0 when a pair or capture table is missing. Constant fills only the
 * pooled tables and leaves `stages` at 0, so its lookups by stage take that fallback.
 */
#include "lab/well_mixed/ContactKernel.hpp"

#include <algorithm>

namespace {

// The inner max keeps the upper bound from falling below 0, where std::clamp would be undefined.
int Clamped(int bin, int bins) { return std::clamp(bin, 0, std::max(bins - 1, 0)); }

}  // namespace

double ContactKernel::Pair(int a, int b) const {
    if (bins <= 0 || pair.size() < static_cast<std::size_t>(bins) * static_cast<std::size_t>(bins)) return 0;
    const std::size_t row = static_cast<std::size_t>(Clamped(a, bins));
    return pair[row * static_cast<std::size_t>(bins) + static_cast<std::size_t>(Clamped(b, bins))];
}

double ContactKernel::Capture(int bin) const {
    if (capture.empty()) return 0;
    // Clamped by the table's own length, not by `bins`.
    return capture[static_cast<std::size_t>(std::clamp(bin, 0, static_cast<int>(capture.size()) - 1))];
}

double ContactKernel::Pair(int stage, int a, int b) const {
    const std::size_t cells = static_cast<std::size_t>(bins) * static_cast<std::size_t>(bins);
    if (stages <= 0 || bins <= 0 || stagePair.size() < static_cast<std::size_t>(stages) * cells) return Pair(a, b);
    const std::size_t s = static_cast<std::size_t>(Clamped(stage, stages));
    const std::size_t row = static_cast<std::size_t>(Clamped(a, bins));
    // With 3 bins, stage 1, a = 2 and b = 0 read entry 1 * 9 + 2 * 3 + 0 = 15.
    return stagePair[s * cells + row * static_cast<std::size_t>(bins) + static_cast<std::size_t>(Clamped(b, bins))];
}

double ContactKernel::Capture(int stage, int bin) const {
    const std::size_t row = static_cast<std::size_t>(bins);
    if (stages <= 0 || bins <= 0 || stageCapture.size() < static_cast<std::size_t>(stages) * row) return Capture(bin);
    return stageCapture[static_cast<std::size_t>(Clamped(stage, stages)) * row + static_cast<std::size_t>(Clamped(bin, bins))];
}

double ContactKernel::Initiation(int stage) const {
    if (stages <= 0 || stageInitiation.size() < static_cast<std::size_t>(stages)) return initiation;
    return stageInitiation[static_cast<std::size_t>(Clamped(stage, stages))];
}

ContactKernel ContactKernel::Constant(double k, int bins) {
    ContactKernel kernel;
    kernel.bins = bins;
    kernel.pair.assign(static_cast<std::size_t>(bins) * static_cast<std::size_t>(bins), k);
    kernel.capture.assign(static_cast<std::size_t>(bins), k);
    kernel.initiation = k;
    return kernel;
}
