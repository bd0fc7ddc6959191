#include "ChainGrowthWatch.hpp"

#include "BeadFills.hpp"

namespace {

// The program's fill with its palette: chains by number, reactive ends red.
sf::Color BeadFill(const Bead& bead) { return ChainGrowthBeadFill(bead, ChainGrowthPalette()); }

}  // namespace

const WatchModel chainGrowthWatch = {"TAVIR Chain Growth Lab", BeadFill, nullptr};
