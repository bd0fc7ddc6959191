#include "lab/chain_growth_lab/ChainGrowthWatch.hpp"

#include "drawing/BeadFills.hpp"

namespace {

// The program's fill with its palette: chains by number, reactive ends red.
sf::Color BeadFill(const Bead& bead) { return ChainGrowthBeadFill(bead, ChainGrowthPalette()); }

std::vector<BeadKey> Key() {
    const sf::Color* palette = ChainGrowthPalette();
    return {{{sf::Color::Red}, "reactive end or waiting initiator"},
            {{sf::Color::White}, "free monomer"},
            {{palette, palette + beadPaletteSize}, "chains, by number"}};
}

}  // namespace

const WatchModel chainGrowthWatch = {"TAVIR Chain Growth Lab", BeadFill, nullptr, Key};
