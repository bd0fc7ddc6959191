#pragma once

#include "ProgramHooks.hpp"

// The chain-growth program's hooks into the shared frame.
void BuildPanel();
void RefreshPanel();
void RefreshStatistics();
void StartWorld();
void ApplyReactionSettings();
sf::Color BeadColor(const Bead& bead);

extern const Program chainGrowthProgram;  // "TAVIR Chain Growth"
