#include "drawing/BeadFills.hpp"

#include "sim/Bead.hpp"

// Function-local tables: SFML's named colours are objects initialised at
// start-up, so a table built from them is made on first use, whatever the
// order in which the programs' globals are initialised.
const sf::Color* ChainGrowthPalette() {
    static const sf::Color palette[beadPaletteSize] = {sf::Color::Black, sf::Color::Blue,    sf::Color::Cyan,
                                                       sf::Color::Green, sf::Color::Magenta, sf::Color::Yellow};
    return palette;
}

const sf::Color* StepGrowthPalette() {
    static const sf::Color palette[beadPaletteSize] = {sf::Color::Blue,    sf::Color::Cyan,   sf::Color::Green,
                                                       sf::Color::Magenta, sf::Color::Yellow, sf::Color::Black};
    return palette;
}

sf::Color ChainGrowthBeadFill(const Bead& bead, const sf::Color* palette) {
    if (bead.active) return sf::Color::Red;
    if (bead.chainID >= 0) return palette[bead.chainID % beadPaletteSize];
    return sf::Color::White;
}

sf::Color StepGrowthBeadFill(const Bead& bead, const sf::Color* palette, bool byMolecule) {
    if (!bead.next || !bead.prev) return sf::Color::Red;
    if (byMolecule && bead.chainID >= 0) return palette[bead.chainID % beadPaletteSize];
    return sf::Color::White;
}
