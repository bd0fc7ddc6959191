#pragma once

#include <SFML/Graphics/Color.hpp>

class Bead;

// The functions this program gives the shared frame. They are reached from
// outside only through the program's record, chainGrowthProgram (ChainGrowthProgram.hpp),
// which the frame calls at the points ProgramHooks.hpp describes.
namespace chain_growth {

void BuildPanel();
void RefreshPanel();
void RefreshStatistics();
void StartWorld();
void ApplyReactionSettings();
sf::Color BeadColor(const Bead& bead);

}  // namespace chain_growth
