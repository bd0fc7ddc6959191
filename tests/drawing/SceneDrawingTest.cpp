/*
 * Draws small scenes into an off-screen canvas and checks single pixels or pixel counts. Scene
 * supplies the beads, ByChain their fill colours, and the layout the window size and panning.
 * Tests of DrawBeads look at the beads alone, while those of DrawScene also cover the panel, its
 * separator and the controls. The expected pixels follow from 10 pixels per unit of bead position,
 * with x and y wrapped into the 600 x 600 view that starts at x = 200.
 */
#include <vector>

#include <gtest/gtest.h>

#include "drawing/SceneDrawing.hpp"
#include "sim/Bead.hpp"
#include "tests/ui/DrawingEnvironment.hpp"
#include "tests/ui/PixelCanvas.hpp"
#include "ui/UserControl.hpp"

namespace {

// A colour per chain number keeps the beads of one scene apart.
sf::Color ByChain(const Bead& bead) {
    switch (bead.chainID) {
        case 0: return sf::Color::Green;
        case 1: return sf::Color::Magenta;
        default: return sf::Color::Red;
    }
}

const SceneLayout unpanned{800, 600, 0, 0};

class Scene {
public:
    std::vector<Bead> storage;
    std::vector<Bead*> beads;

    // The bead pointers aim into storage, so storage must never reallocate: the reserve keeps them
    // valid for up to 16 beads.
    void Add(double x, double y, int chainID) {
        storage.reserve(16);
        storage.emplace_back(x, y);
        storage.back().chainID = chainID;
        beads.push_back(&storage.back());
    }
};

TEST(DrawScene, WithoutBeadsTheViewIsWhiteBesideTheSeparator) {
    UserControl noControls;
    PixelCanvas canvas(sf::Color::Cyan);  // DrawScene must clear it
    DrawScene(canvas.target, {}, unpanned, ByChain, noControls);
    const sf::Image& image = canvas.Snapshot();

    auto white = [](sf::Color c) { return c == sf::Color::White; };
    auto black = [](sf::Color c) { return c == sf::Color::Black; };
    // The three rectangles are left, top, width, height; their widths 200 + 2 + 598 make up the
    // full 800, so a stray pixel anywhere fails.
    EXPECT_EQ(CountPixels(image, {0, 0, 200, 600}, white), 200 * 600);
    EXPECT_EQ(CountPixels(image, {200, 0, 2, 600}, black), 2 * 600);
    EXPECT_EQ(CountPixels(image, {202, 0, 598, 600}, white), 598 * 600);
}

TEST(DrawBeads, BeadIsAFilledCircleWithABlackRing) {
    Scene scene;
    scene.Add(20, 30, 0);  // centred at (600, 300)
    PixelCanvas canvas;
    DrawBeads(canvas.target, scene.beads, unpanned, ByChain);
    const sf::Image& image = canvas.Snapshot();

    EXPECT_EQ(image.getPixel(600, 300), sf::Color::Green);
    EXPECT_EQ(image.getPixel(604, 304), sf::Color::Green);
    // The 2-pixel outline lies outside the radius of 9: from 9 to 11.
    for (const sf::Vector2u ring :
         {sf::Vector2u(610, 300), sf::Vector2u(590, 300), sf::Vector2u(600, 310), sf::Vector2u(600, 290)}) {
        EXPECT_EQ(image.getPixel(ring.x, ring.y), sf::Color::Black) << ring.x << ", " << ring.y;
    }
    for (const sf::Vector2u out :
         {sf::Vector2u(613, 300), sf::Vector2u(586, 300), sf::Vector2u(600, 313), sf::Vector2u(600, 286)}) {
        EXPECT_EQ(image.getPixel(out.x, out.y), sf::Color::White) << out.x << ", " << out.y;
    }
}

TEST(DrawBeads, LaterBeadsCoverEarlierOnes) {
    Scene scene;
    scene.Add(20, 30, 0);
    // Centred at (605, 300), 5 pixels right of the first. Pixel 603 lies in both fills, so draw
    // order decides it; 593 is 12 from this centre, beyond its outline, and shows the first bead.
    scene.Add(20.5, 30, 1);
    PixelCanvas canvas;
    DrawBeads(canvas.target, scene.beads, unpanned, ByChain);
    EXPECT_EQ(canvas.At(603, 300), sf::Color::Magenta);
    EXPECT_EQ(canvas.At(593, 300), sf::Color::Green);
}

TEST(DrawBeads, PanningMovesTheBeadAndWrapsIt) {
    Scene scene;
    scene.Add(40, 0, 0);  // (200, 0) unpanned; (300, 550) panned by (+100, -50)
    PixelCanvas canvas;
    DrawBeads(canvas.target, scene.beads, SceneLayout{800, 600, 100, -50}, ByChain);
    EXPECT_EQ(canvas.At(300, 550), sf::Color::Green);
    // About 7 pixels from the unpanned centre, so it would be green if the bead had stayed there.
    EXPECT_EQ(canvas.At(205, 5), sf::Color::White);
}

// Beads are drawn once, never mirrored at the opposite edge; the panel
// rectangle covers the part of a bead that reaches over it.
TEST(DrawScene, PanelCoversABeadAtTheLeftEdgeOfTheView) {
    Scene scene;
    scene.Add(40.5, 30, 0);  // centred at (205, 300)
    UserControl noControls;

    PixelCanvas beadsOnly;
    DrawBeads(beadsOnly.target, scene.beads, unpanned, ByChain);
    // Without this the white pixel at 198 below would prove nothing: it shows that the bead does
    // reach over the panel, 7 pixels left of its centre.
    ASSERT_EQ(beadsOnly.At(198, 300), sf::Color::Green);

    PixelCanvas canvas;
    DrawScene(canvas.target, scene.beads, unpanned, ByChain, noControls);
    const sf::Image& image = canvas.Snapshot();
    EXPECT_EQ(image.getPixel(205, 300), sf::Color::Green);
    EXPECT_EQ(image.getPixel(198, 300), sf::Color::White);
    EXPECT_EQ(image.getPixel(200, 300), sf::Color::Black);
    // A mirrored copy would be centred at x = 805 and its fill would cover this pixel.
    EXPECT_EQ(image.getPixel(799, 300), sf::Color::White);  // no copy at the right edge
}

TEST(DrawScene, ControlsAreDrawnOverThePanel) {
    UserControl controls;
    controls.AddButton(40, 550, 120, 30, nullptr, "Run", "btnGO");
    controls.AddText(10, 10, 15, "Number of beads:", "NumBeadsTxt_static");
    PixelCanvas canvas;
    DrawScene(canvas.target, {}, unpanned, ByChain, controls);
    const sf::Image& image = canvas.Snapshot();
    EXPECT_EQ(image.getPixel(42, 552), sf::Color::Blue);
    // The panel is otherwise plain white, so dark pixels in the label's area come from its text.
    // Only a minimum is asked for, as exact glyph pixels depend on font rendering.
    EXPECT_GT(CountPixels(image, {40, 550, 120, 30}, IsWhitish), 20);
    EXPECT_GT(CountPixels(image, {10, 10, 150, 20}, IsDarkish), 20);
}

}  // namespace
