#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>

#include "GlobalFont.hpp"
#include "Simulation.hpp"
#include "UserControl.hpp"

// The globals both programs share, defined once in ApplicationGlobals.cpp.
// Each program defines its own ColorLibrary and any globals of its own.
extern const double WindowX;     // 800
extern const double WindowY;     // 600, also the side of the square view
extern int P_B;                  // initiation (chain) or bonding (step) energy
extern int N_Beads;              // beads placed at the next start, 0 to 300
extern int stepsPerFrame;        // Brownian steps per frame while running
extern const int BondingSteps;   // Brownian steps from one reaction pass to the next
extern UserControl controls;
extern int P_UB;                 // termination frequency (chain) or unbonding setting (step)
extern bool runSimulation;
extern int shiftX;               // pan offset of the view, pixels
extern int shiftY;
extern Simulation World;         // 60 x 60 box units, 10 pixels per unit
extern sf::Color ColorLibrary[6];

constexpr int maxBeads = 300;
