#pragma once

#include <SFML/Graphics/Color.hpp>

class Bead;

// The functions this program gives the shared frame. They are reached from
// outside only through the program's record, stepGrowthProgram (StepGrowthProgram.hpp),
// which the frame calls at the points ProgramHooks.hpp describes.
namespace step_growth {

void BuildPanel();
void RefreshPanel();
void RefreshStatistics();
void StartWorld();
void ApplyReactionSettings();
sf::Color BeadColor(const Bead& bead);

}  // namespace step_growth
