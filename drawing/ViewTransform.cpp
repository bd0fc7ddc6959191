/*
 * Maps box coordinates to window pixels, scaling, shifting and wrapping each axis on its own.
 */
#include "drawing/ViewTransform.hpp"

#include <cmath>

double fmod_alt(double a, double b) {
    while (a < 0) a += b;
    // std::fmod keeps the sign of a, which is why negative values are first raised by whole
    // periods.
    return std::fmod(a, b);
}

sf::Vector2f BeadScreenPosition(double x, double y, int shiftX, int shiftY, double windowX, double windowY) {
    const double panel = windowX - windowY;
    // At 800 x 600 without panning, x = 50 gives 500 + 200 = 700, wrapped by 600 to 100, so window
    // pixel 300.
    const double xv = fmod_alt(shiftX + 10 * x + panel, windowX - panel);
    const double yv = fmod_alt(10 * y + shiftY, windowY);
    return sf::Vector2f(static_cast<float>(panel + xv), static_cast<float>(yv));
}
