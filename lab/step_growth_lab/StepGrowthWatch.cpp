#include "lab/step_growth_lab/StepGrowthWatch.hpp"

#include "drawing/BeadFills.hpp"
#include "sim/Simulation.hpp"

namespace {

// The program's fill with its palette and its colours on (the program's
// start): molecules by number, chain ends and free beads red.
sf::Color BeadFill(const Bead& bead) { return StepGrowthBeadFill(bead, StepGrowthPalette(), true); }

// As the program's statistics do: number the molecules, which the fill
// colours by; the reaction passes never read these numbers.
void NumberMolecules(Simulation& world) { world.NMolecules(); }

std::vector<BeadKey> Key() {
    const sf::Color* palette = StepGrowthPalette();
    return {{{sf::Color::Red}, "free bead or chain end"}, {{palette, palette + beadPaletteSize}, "molecules, by number"}};
}

}  // namespace

const WatchModel stepGrowthWatch = {"TAVIR Step Growth Lab", BeadFill, NumberMolecules, Key};
