#pragma once

#include <SFML/System/Vector2.hpp>

// Wraps a into [0, b) for a positive b.
double fmod_alt(double a, double b);

// Window pixel of the centre of a bead at box position (x, y), 10 pixels per
// box unit, panned by (shiftX, shiftY) and wrapped into the view, which fills
// the window right of its panel of windowX - windowY pixels. Without panning
// the box line x = 0 lies 200 pixels into the view: the panel width is added
// both inside and outside the wrap.
sf::Vector2f BeadScreenPosition(double x, double y, int shiftX, int shiftY, double windowX, double windowY);
