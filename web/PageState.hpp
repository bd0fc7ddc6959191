#pragma once

#include "drawing/Panning.hpp"
#include "sim/Simulation.hpp"
#include "web/PageControls.hpp"

// The state of one page, as the desktop program keeps it in its globals: the
// panel's settings at their start values, the run switch, the pan, the step
// counter of the schedule and the world. One page runs one program, so there
// is one of each per page.
class PageState {
public:
    int P_B = 50;             // initiation (chain growth) or bonding (step growth) energy
    int N_Beads = 300;        // beads placed at the next start, 0 to 300
    int stepsPerFrame = 250;  // Brownian steps per frame while running
    int P_UB = 0;             // termination frequency (chain) or unbonding setting (step)
    bool runSimulation = false;
    int shiftX = 0;  // pan offset of the view, pixels
    int shiftY = 0;
    int stepCount = 0;         // steps since the last reaction pass, carried across frames and restarts
    long stepsSinceStart = 0;  // Brownian steps since the last start or restart
    PanState pan;
    bool seeded = false;  // the stream was seeded from the page's address
};

// The window the desktop programs open: the panel is its left 200 pixels, the
// view the 600 x 600 square beside it, 10 pixels per box unit.
inline constexpr double pageWindowX = 800.0;
inline constexpr double pageWindowY = 600.0;
inline constexpr int pageMaxBeads = 300;

extern PageState page;
extern PageControls pageControls;
extern Simulation pageWorld;  // 60 x 60 box units

// Puts the page's state, panel and world back as they are when it loads.
void ResetPage();
