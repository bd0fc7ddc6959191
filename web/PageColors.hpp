#pragma once

#include <cstdint>

class Bead;

// The colours of the desktop programs' views, as 0xRRGGBB: SFML's named
// colours, which the desktop palettes are made of.
namespace page_colors {
constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t white = 0xffffff;
constexpr std::uint32_t red = 0xff0000;
constexpr std::uint32_t green = 0x00ff00;
constexpr std::uint32_t blue = 0x0000ff;
constexpr std::uint32_t yellow = 0xffff00;
constexpr std::uint32_t magenta = 0xff00ff;
constexpr std::uint32_t cyan = 0x00ffff;
}  // namespace page_colors

// Six colours, picked by chain (or molecule) number modulo 6.
constexpr int pagePaletteSize = 6;
// Chain growth's chains: black, blue, cyan, green, magenta, yellow.
extern const std::uint32_t chainGrowthPalette[pagePaletteSize];
// Step growth's molecules: blue, cyan, green, magenta, yellow, black.
extern const std::uint32_t stepGrowthPalette[pagePaletteSize];

//   active  chainID  fill
//   true    any      red (reactive end or waiting initiator)
//   false   -1       white
//   false   j >= 0   palette[j % 6]
std::uint32_t ChainGrowthFill(const Bead& bead);

//   next and prev  byMolecule  chainID  fill
//   either null    any         any      red (free bead or chain end)
//   both set       true        j >= 0   palette[j % 6]
//   both set       false       any      white
//   both set       any         -1       white
std::uint32_t StepGrowthFill(const Bead& bead, bool byMolecule);
