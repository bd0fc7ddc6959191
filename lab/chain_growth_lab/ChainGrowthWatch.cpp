#include "lab/chain_growth_lab/ChainGrowthWatch.hpp"

#include "drawing/BeadFills.hpp"

namespace {

// The program's fill with its palette: chains by number, reactive ends red.
sf::Color BeadFill(const Bead& bead) { return ChainGrowthBeadFill(bead, ChainGrowthPalette()); }

}  // namespace

const WatchModel chainGrowthWatch = {"TAVIR Chain Growth Lab", BeadFill, nullptr};
