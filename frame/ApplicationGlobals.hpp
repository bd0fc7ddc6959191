#pragma once

#include "sim/Simulation.hpp"
#include "sim/StepSchedule.hpp"
#include "ui/GlobalFont.hpp"
#include "ui/UserControl.hpp"

// The globals both programs share. The frame defines them, once, in
// ApplicationGlobals.cpp; each program's own globals live in its own folder.
//
// There is one of each because there is one window, one panel and one world
// per process. The consequences:
// - The panel's callbacks take no arguments: each reads and writes these.
// - A test that changes them puts them back with ResetSharedGlobals (and the
//   program's own reset, which calls it) before the next test.
// - They are initialised after the random source and before each program's
//   own globals (InitOrder.hpp); nothing here may read a program's global
//   during static initialisation.

// The window: 800 x 600 pixels; the square view of the world is 600 on a side.
inline constexpr double WindowX = 800.0;
inline constexpr double WindowY = 600.0;
// BondingSteps, the Brownian steps from one reaction pass to the next, is
// the step schedule's (sim/StepSchedule.hpp).
// The most beads a run may ask for.
constexpr int maxBeads = 300;

// The panel's settings, read at the next start (N_Beads) or at once.
extern int P_B;            // initiation (chain) or bonding (step) energy; starts at 50
extern int N_Beads;        // beads placed at the next start, 0 to maxBeads; starts at 300
extern int stepsPerFrame;  // Brownian steps per frame while running; starts at 250
extern int P_UB;           // termination frequency (chain) or unbonding setting (step); starts at 0

extern UserControl controls;  // the panel's registry of buttons and labels
extern bool runSimulation;    // whether frames advance World; starts false
extern int shiftX;            // pan offset of the view, pixels; starts at 0
extern int shiftY;
extern Simulation World;  // 60 x 60 box units, 10 pixels per unit

// Puts the settings, the run state, the pan and World back as they are when
// the program starts: World empty, with no reaction settings and its model's
// angle-test default. The panel (controls) is left as it is.
void ResetSharedGlobals();
