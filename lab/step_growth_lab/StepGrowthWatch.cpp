#include "StepGrowthWatch.hpp"

#include "BeadFills.hpp"

namespace {

// The program's fill with its palette and its colours on (the program's
// start): molecules by number, chain ends and free beads red.
sf::Color BeadFill(const Bead& bead) { return StepGrowthBeadFill(bead, StepGrowthPalette(), true); }

}  // namespace

// No well-mixed reactor yet: its series stay empty.
const WatchModel stepGrowthWatch = {"TAVIR Step Growth Lab", BeadFill, nullptr};
