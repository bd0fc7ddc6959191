#pragma once

#include <SFML/Graphics/Color.hpp>

class Bead;

// The fill of a bead in the view, for each model, as a pure function of the
// bead and what it is coloured by. The programs pass their own globals; the
// lab's live view passes the same palettes and its own choices.

// Six colours, picked by chain (or molecule) number modulo 6.
constexpr int beadPaletteSize = 6;

// Black, Blue, Cyan, Green, Magenta, Yellow: chain growth's chains.
const sf::Color* ChainGrowthPalette();
// Blue, Cyan, Green, Magenta, Yellow, Black: step growth's molecules (a free
// bead is red, so black marks the sixth molecule rather than the first).
const sf::Color* StepGrowthPalette();

//   active  chainID  fill
//   true    any      red (reactive end or waiting initiator)
//   false   -1       white
//   false   j >= 0   palette[j % 6]
sf::Color ChainGrowthBeadFill(const Bead& bead, const sf::Color* palette);

//   next and prev  byMolecule  chainID  fill
//   either null    any         any      red (free bead or chain end)
//   both set       true        j >= 0   palette[j % 6]
//   both set       false       any      white
//   both set       any         -1       white
sf::Color StepGrowthBeadFill(const Bead& bead, const sf::Color* palette, bool byMolecule);
