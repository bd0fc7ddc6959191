#pragma once

#include "frame/ProgramHooks.hpp"

// Runs a program: opens its window, loads the icon and the font, builds the
// panel and runs the frame loop until the window closes.
//
//   0  the window was closed (close button or Escape), after the current frame
//   1  "icon.png" or "sansation.ttf" failed to load
//   3  no window could be opened: the display cannot be reached, or it
//      refused the window (the tests tell this failure of the display from
//      a fault of the program by it)
int RunApplication(const Program& which);
