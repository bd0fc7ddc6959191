#pragma once

#include "ProgramHooks.hpp"

// The step-growth program's hooks into the shared frame.
void BuildPanel();
void RefreshPanel();
void RefreshStatistics();
void StartWorld();
void ApplyReactionSettings();
sf::Color BeadColor(const Bead& bead);

extern const Program stepGrowthProgram;  // "TAVIR Step Growth"
