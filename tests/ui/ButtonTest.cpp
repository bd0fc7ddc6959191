#include <locale>
#include <string>

#include <gtest/gtest.h>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>

#include "tests/ui/DrawingEnvironment.hpp"
#include "tests/ui/PixelCanvas.hpp"
#include "ui/Button.hpp"

namespace {

int clicks = 0;
void CountClick() { ++clicks; }

// The box, drawn, less its caption's ink: 4 for a fitted button (2 pixels of
// margin on each side of the caption), to within a pixel of antialiasing at
// a fractional position. Only boxes inside the canvas are drawn.
int DrawnWidthBesideCaption(Button button) {
    PixelCanvas canvas;
    button.Draw(canvas.target);
    const sf::IntRect box(static_cast<int>(button.left), static_cast<int>(button.top), static_cast<int>(button.width),
                          static_cast<int>(button.height));
    return WidthBesideInk(canvas.Snapshot(), box);
}

// A button as the panel geometry draws it, with SFML alone: a blue box and a
// white caption at the given character size, its left at
// left + (width - caption bounds width) / 2 (or at captionX when given), its
// top at the box's top.
sf::Image ReferenceButton(double left, double top, double width, double height, const std::string& caption,
                          unsigned int characterSize, float captionX = -1) {
    PixelCanvas canvas;
    sf::RectangleShape box(sf::Vector2f(static_cast<float>(width), static_cast<float>(height)));
    box.setFillColor(sf::Color::Blue);
    box.setPosition(static_cast<float>(left), static_cast<float>(top));
    canvas.target.draw(box);
    sf::Text text(sf::String(caption, std::locale()), font, characterSize);
    text.setFillColor(sf::Color::White);
    const double boundsWidth = static_cast<double>(text.getLocalBounds().width);
    text.setPosition(captionX >= 0 ? captionX : static_cast<float>(left + (width - boundsWidth) / 2),
                     static_cast<float>(top));
    canvas.target.draw(text);
    return canvas.Snapshot();
}

TEST(Button, AllFourEdgesBelongToTheButton) {
    struct Case {
        double x, y;
        bool inside;
    };
    Button button(10, 30, 28, 20, CountClick, "-10", "B-10");
    for (const Case c :
         {Case{10, 30, true}, Case{38, 50, true}, Case{38, 30, true}, Case{10, 50, true}, Case{24, 40, true},
          Case{9.5, 40, false}, Case{20, 50.5, false}, Case{38.01, 40, false}, Case{20, 29.99, false}}) {
        EXPECT_EQ(button.InBounds(c.x, c.y), c.inside) << "(" << c.x << ", " << c.y << ")";
    }
    // Hit testing ignores visibility; only the registry looks at it.
    button.SetVisibility(false);
    EXPECT_TRUE(button.InBounds(24, 40));
}

TEST(Button, OnClickCallsTheCallbackOnce) {
    clicks = 0;
    Button button(0, 0, 10, 10, CountClick, "", "b");
    button.OnClick();
    EXPECT_EQ(clicks, 1);
}

// The fitted width is the caption's width plus 2 pixels of margin on each
// side, seen in the drawn pixels, and the box is centred on (x, y).
TEST(Button, FittedButtonIsCentredAndFourPixelsWiderThanItsCaption) {
    struct Case {
        double x, y, height;
        std::string caption;
        bool drawn;  // the box lies inside the canvas
    };
    for (const Case& c :
         {Case{100, 485, 30, "Toggle colours", true}, Case{100, 485, 20, "Toggle colours", true},
          Case{50, 60, 30, "Run", true}, Case{400, 300, 30, "MMMMMMMMMM", true}, Case{-10, -20, 20, "Run", false}}) {
        SCOPED_TRACE("caption \"" + c.caption + "\" height " + std::to_string(c.height));
        Button button(c.x, c.y, c.height, CountClick, c.caption, "fit");
        EXPECT_GT(button.width, 4);
        EXPECT_EQ(button.height, c.height);
        EXPECT_EQ(button.left, c.x - button.width / 2);
        EXPECT_EQ(button.top, c.y - c.height / 2);
        EXPECT_TRUE(button.visible);
        if (c.drawn) {
            EXPECT_NEAR(DrawnWidthBesideCaption(button), 4, 1);
        }
    }
}

TEST(Button, EmptyCaptionGivesAFourPixelBoxCentredOnItsPoint) {
    Button button(100, 485, 30, CountClick, "", "empty");
    EXPECT_EQ(button.width, 4);
    EXPECT_EQ(button.left, 98);
    EXPECT_EQ(button.top, 470);
}

// Seen in the drawn pixels of a button of fixed size, against the caption
// drawn with SFML alone at the expected size and at the next one.
TEST(Button, CaptionIsSetTwoPixelsSmallerThanTheButtonHeight) {
    struct Case {
        double height;
        unsigned int characterSize;
    };
    const std::string caption = "MMMMMMMMMM";
    for (const Case c : {Case{30, 28}, Case{20, 18}, Case{30.9, 28}}) {
        SCOPED_TRACE("height " + std::to_string(c.height));
        Button button(100, 300, 400, c.height, CountClick, caption, "b");
        PixelCanvas drawn;
        button.Draw(drawn.target);
        EXPECT_TRUE(SameImage(drawn.Snapshot(), ReferenceButton(100, 300, 400, c.height, caption, c.characterSize)));
        EXPECT_FALSE(
            SameImage(drawn.Snapshot(), ReferenceButton(100, 300, 400, c.height, caption, c.characterSize + 1)));
    }
}

TEST(Button, SetTextKeepsTheBoxAndCenterOnPointRefitsIt) {
    Button button(100, 485, 30, CountClick, "Run", "btn");
    const double left = button.left, width = button.width, top = button.top;

    button.SetText("A much longer caption");
    EXPECT_EQ(button.caption, "A much longer caption");
    EXPECT_EQ(button.width, width);
    EXPECT_EQ(button.left, left);

    button.CenterOnPoint(100, 485, true);
    EXPECT_GT(button.width, width);
    EXPECT_EQ(button.width, Button(0, 0, 30, CountClick, "A much longer caption", "fresh").width);
    EXPECT_EQ(button.left, 100 - button.width / 2);
    EXPECT_EQ(button.top, top);
}

// A negative coordinate leaves its axis alone; a negative x also skips the refit.
TEST(Button, CenterOnPointMovesOnlyTheAxesWithANonNegativeCoordinate) {
    struct Case {
        double x, y;
        bool resize;
        double left, top, width;
    };
    // Starts as a 28 x 20 box at (10, 30) whose caption fits in less than 28:
    // refitting gives the width of a button fitted to it when built.
    const double fitted = Button(0, 0, 20, CountClick, "+1", "fresh").width;
    ASSERT_LT(fitted, 28);
    for (const Case c :
         {Case{-1, 300, true, 10, 290, 28}, Case{-1, -1, true, 10, 30, 28}, Case{100, -1, false, 86, 30, 28},
          Case{100, -1, true, 100 - fitted / 2, 30, fitted}, Case{0, 0, false, -14, -10, 28}}) {
        Button button(10, 30, 28, 20, CountClick, "+1", "B+1");
        button.CenterOnPoint(c.x, c.y, c.resize);
        SCOPED_TRACE("CenterOnPoint(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " +
                     (c.resize ? "true" : "false") + ")");
        EXPECT_EQ(button.left, c.left);
        EXPECT_EQ(button.top, c.top);
        EXPECT_EQ(button.width, c.width);
        EXPECT_EQ(button.height, 20);
    }
}

TEST(Button, DrawsABlueBoxWithAWhiteCaption) {
    Button button(40, 550, 120, 30, CountClick, "Run", "btnGO");
    PixelCanvas canvas;
    button.Draw(canvas.target);
    const sf::Image& image = canvas.Snapshot();

    EXPECT_EQ(image.getPixel(41, 551), sf::Color::Blue);
    EXPECT_EQ(image.getPixel(159, 579), sf::Color::Blue);
    EXPECT_EQ(image.getPixel(39, 565), sf::Color::White);
    EXPECT_EQ(image.getPixel(160, 565), sf::Color::White);
    EXPECT_EQ(image.getPixel(100, 580), sf::Color::White);
    EXPECT_GT(CountPixels(image, {40, 550, 120, 30}, IsWhitish), 20);
    // Nothing but the box is touched.
    auto notWhite = [](sf::Color c) { return c != sf::Color::White; };
    EXPECT_EQ(CountPixels(image, {0, 0, 800, 600}, notWhite), CountPixels(image, {40, 550, 120, 30}, notWhite));
}

// The caption's local frame starts at (left + (width - bounds width) / 2, top):
// 2 pixels right of left for a freshly fitted button.
TEST(Button, FittedCaptionIsDrawnTwoPixelsRightOfLeft) {
    Button button(100, 485, 30, CountClick, "Toggle colours", "btnColor");
    PixelCanvas drawn;
    button.Draw(drawn.target);

    auto reference = [&](float captionX) {
        return ReferenceButton(button.left, button.top, button.width, 30, "Toggle colours", 28, captionX);
    };
    const float left = static_cast<float>(button.left);
    EXPECT_TRUE(SameImage(drawn.Snapshot(), reference(left + 2)));
    // The comparison is sharp enough to see a one-pixel shift.
    EXPECT_FALSE(SameImage(drawn.Snapshot(), reference(left + 3)));
}

// Drawables are rebuilt at every draw, so field writes show at the next one.
TEST(Button, DirectFieldWritesShowAtTheNextDraw) {
    Button button(40, 550, 120, 30, CountClick, "Run", "btnGO");
    button.left = 400;
    button.width = 50;
    PixelCanvas canvas;
    button.Draw(canvas.target);
    EXPECT_EQ(canvas.At(45, 565), sf::Color::White);
    EXPECT_EQ(canvas.At(401, 551), sf::Color::Blue);
    EXPECT_EQ(canvas.At(451, 565), sf::Color::White);

    button.caption = "Pause";
    PixelCanvas renamed;
    button.Draw(renamed.target);
    PixelCanvas expected;
    Button(400, 550, 50, 30, CountClick, "Pause", "btnGO").Draw(expected.target);
    EXPECT_TRUE(SameImage(renamed.Snapshot(), expected.Snapshot()));
}

}  // namespace
