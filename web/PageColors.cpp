/*
 * Chooses each bead's fill by testing its state in a fixed order: red first, then a palette colour
 * by chainID, then white.
 */
#include "web/PageColors.hpp"

#include "sim/Bead.hpp"

using namespace page_colors;

const std::uint32_t chainGrowthPalette[pagePaletteSize] = {black, blue, cyan, green, magenta, yellow};
const std::uint32_t stepGrowthPalette[pagePaletteSize] = {blue, cyan, green, magenta, yellow, black};

std::uint32_t ChainGrowthFill(const Bead& bead) {
    if (bead.active) return red;
    if (bead.chainID >= 0) return chainGrowthPalette[bead.chainID % pagePaletteSize];
    return white;
}

std::uint32_t StepGrowthFill(const Bead& bead, bool byMolecule) {
    if (!bead.next || !bead.prev) return red;
    // With chainID 7, 7 % 6 is 1, which picks cyan.
    if (byMolecule && bead.chainID >= 0) return stepGrowthPalette[bead.chainID % pagePaletteSize];
    return white;
}
