#pragma once

#include <SFML/Graphics/Color.hpp>

class Bead;

// The functions every program defines under these names and hands to the
// frame in its Program (ProgramHooks.hpp).
void BuildPanel();
void RefreshPanel();
void RefreshStatistics();
void StartWorld();
void ApplyReactionSettings();
sf::Color BeadColor(const Bead& bead);
