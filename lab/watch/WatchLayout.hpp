#pragma once

// The window of the live view, in pixels:
//
//   +-----------------+--------------------+
//   |                 | distribution plot  |  600 x 340
//   |   box 680x680   +--------------------+
//   |                 | time-curve plot    |  600 x 340
//   +-----------------+--------------------+
//   | status line, 40 high, across         |
//   +--------------------------------------+
//
// 1280 x 720 fits a classroom projector's 720p; the plots are the size at
// which a PLplot page takes 2 to 12 ms, so that one is redrawn well within
// the 200 ms between plot updates.
constexpr int watchWidth = 1280;
constexpr int watchHeight = 720;
constexpr int watchBoxSide = 680;
constexpr int watchPlotX = watchBoxSide;
constexpr int watchPlotWidth = watchWidth - watchBoxSide;
constexpr int watchPlotHeight = 340;
constexpr int watchStatusY = 2 * watchPlotHeight;
constexpr int watchStatusHeight = watchHeight - watchStatusY;
