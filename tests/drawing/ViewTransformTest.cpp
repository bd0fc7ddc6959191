/*
 * Checks the arithmetic that places beads on the screen: the wrap into a range, then the full step
 * from box position and panning to a pixel position. Both tests run tables of cases through one
 * function each. The second relies on the wrap for beads outside the box and for shifts of many
 * view widths.
 */
#include <gtest/gtest.h>

#include "drawing/ViewTransform.hpp"

namespace {

TEST(FmodAlt, WrapsIntoTheHalfOpenRange) {
    struct Case {
        double a, b, expected;
    };
    // A multiple of b, negative or not, gives 0 and never b; -1250 leaves -50, which becomes 550.
    for (const Case c : {Case{5, 600, 5}, Case{0, 600, 0}, Case{599.5, 600, 599.5}, Case{600, 600, 0},
                         Case{1250, 600, 50}, Case{-5, 600, 595}, Case{-600, 600, 0}, Case{-1250, 600, 550},
                         Case{-600000 - 0.25, 600, 599.75}, Case{-0.5, 2, 1.5}}) {
        EXPECT_DOUBLE_EQ(fmod_alt(c.a, c.b), c.expected) << "fmod_alt(" << c.a << ", " << c.b << ")";
    }
}

// Window 800 x 600: the view is x 200..800. Without panning the box line x = 0
// lies 200 pixels into the view, because the panel width is added both inside
// and outside the wrap.
TEST(BeadScreenPosition, WrapsThePannedBoxIntoTheView) {
    struct Case {
        const char* name;
        double x, y;
        int shiftX, shiftY;
        float screenX, screenY;
    };
    // Screen x is 200 + wrap(10 * x + 200 + shiftX, 600): for x = 20 and shift -6100, -5700 wraps
    // to 300, giving 500.
    const Case cases[] = {
        {"box origin", 0, 0, 0, 0, 400, 0},
        {"x = 40 wraps to the left edge", 40, 0, 0, 0, 200, 0},
        {"box centre", 20, 30, 0, 0, 600, 300},
        {"just left of the wrap", 39.9, 59.9, 0, 0, 799, 599},
        {"fractions stay", 12.345, 0.25, 0, 0, 523.45f, 2.5f},
        {"panned right and up", 20, 30, 100, -50, 700, 250},
        {"panned: x wraps right to left, y wraps top to bottom", 40, 0, 100, -50, 300, 550},
        {"panned: x wraps past the right edge", 55, 58, 100, -50, 450, 530},
        {"far negative shifts wrap", 20, 30, -6000, -60000, 600, 300},
        {"far negative shifts wrap, not a whole view", 20, 30, -6100, -60050, 500, 250},
        {"large positive shifts wrap", 20, 30, 6100, 60050, 700, 350},
        {"left of the box", -1, -1, 0, 0, 390, 590},
        {"right of the box", 61, 61, 0, 0, 410, 10},
    };
    for (const Case& c : cases) {
        const sf::Vector2f p = BeadScreenPosition(c.x, c.y, c.shiftX, c.shiftY, 800, 600);
        // The tolerance allows for single precision, whose steps near 800 are about 0.00006.
        EXPECT_NEAR(p.x, c.screenX, 1e-3) << c.name;
        EXPECT_NEAR(p.y, c.screenY, 1e-3) << c.name;
    }
}

}  // namespace
