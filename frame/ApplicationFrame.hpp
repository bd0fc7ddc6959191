#pragma once

#include "ProgramHooks.hpp"

// Runs a program: opens its window, loads the icon and the font, builds the
// panel and runs the frame loop until the window closes.
//
//   0  the window was closed (close button or Escape), after the current frame
//   1  the window did not open, or "icon.png" or "sansation.ttf" failed to load
int RunApplication(const Program& which);
