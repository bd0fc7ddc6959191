#pragma once

#include <cstdint>
#include <vector>

// One frame of the page, as one pass of the desktop's frame loop after its
// events: the pan from the pointer (read once a frame, as the desktop reads
// the mouse), then, while running, stepsPerFrame Brownian steps with a
// reaction pass every 100 steps counted across frames, and the statistics at
// the first pass of the frame. The beads' places and fills for the canvas
// follow in PageSprites.
void PageFrame(bool rightHeld, int mouseX, int mouseY);

// What the canvas draws, in bead order: each bead's centre in window pixels
// (wrapped into the view, panned) and its fill, 0xRRGGBB.
class PageSprites {
public:
    std::vector<float> centres;  // x0, y0, x1, y1, ...
    std::vector<std::uint32_t> fills;
};
void FillSprites(PageSprites& sprites);

// Wraps a into [0, b) for a positive b: while a is negative, b is added; then
// the remainder of a / b.
double WrapInto(double a, double b);
// The window pixel of the centre of a bead at box position (x, y): 10 pixels
// per box unit, panned, wrapped into the view; without panning the box line
// x = 0 lies 200 pixels into the view.
void BeadCentre(double x, double y, int shiftX, int shiftY, float& windowX, float& windowY);
