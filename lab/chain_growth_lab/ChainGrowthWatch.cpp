#include "ChainGrowthWatch.hpp"

#include "BeadFills.hpp"

namespace {

// The program's fill with its palette: chains by number, reactive ends red.
sf::Color BeadFill(const Bead& bead) { return ChainGrowthBeadFill(bead, ChainGrowthPalette()); }

}  // namespace

// No well-mixed reactor yet: its series stay empty.
const WatchModel chainGrowthWatch = {"TAVIR Chain Growth Lab", BeadFill, nullptr, nullptr};
