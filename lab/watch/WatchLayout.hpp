#pragma once

// The window of the live view, laid out anew for every size:
//
//   +--------------------------------------------------+
//   | settings line                                     |  bar
//   +-------------------+------------------------------+
//   |                   | distribution plot            |
//   |   box, a square   +------------------------------+
//   |                   | time-curve plot              |
//   +-------------------+------------------------------+
//   | the beads' colours                                |  bar
//   | status line                                       |  bar
//   +--------------------------------------------------+
//
// Everything scales with the window: s = min(width / 1280, height / 720),
// the text is 18 s pixels (never below 12) and a bar 1.75 text heights; the
// box takes the height between the bars, up to 55 % of the width, and the
// plots the rest, one above the other, their text 17 s pixels; black lines
// 2 px wide part the box from the plots and both from the bars below. At
// 1280 x 720 the text is 18 px, a bar 32, the box 622 px square and the
// plots 654 wide, 311 high each.
struct WatchRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

struct WatchLayout {
    int width = 0, height = 0;  // the window's
    int textSize = 18;          // of the window's text, pixels
    double plotTextPixels = 17;
    WatchRect settings, box, distribution, curve, legend, status;
    WatchRect boxEdge;     // the black line right of the box
    WatchRect middleEdge;  // the black line between the plots and the bars below
};

// The window's size before it is resized: a classroom projector's 720p.
constexpr int watchWidth = 1280;
constexpr int watchHeight = 720;

WatchLayout WatchLayoutFor(int width, int height);

// Where a line of text of character size `size` is set in a bar, as SFML
// places text (the top left of its line): 0.6 text heights in from the left,
// and down by half of what the bar has beyond 1.25 text heights (the line's
// ascent and descent), in whole pixels. At 1280 x 720, (11, bar top + 4).
int TextLeft(const WatchRect& bar, int size);
int TextTop(const WatchRect& bar, int size);
