#include <locale>
#include <string>

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>
#include <gtest/gtest.h>

#include "Button.hpp"
#include "DrawingEnvironment.hpp"
#include "PixelCanvas.hpp"

namespace {

int clicks = 0;
void CountClick() { ++clicks; }

// Local-bounds width of a caption set at the given character size.
float CaptionWidth(const std::string& caption, unsigned int characterSize) {
    return sf::Text(sf::String(caption, std::locale()), font, characterSize).getLocalBounds().width;
}

double FittedWidth(const std::string& caption, double height) {
    return static_cast<double>(CaptionWidth(caption, static_cast<unsigned int>(height - 2)) + 4.0f);
}

TEST(Button, AllFourEdgesBelongToTheButton) {
    struct Case {
        double x, y;
        bool inside;
    };
    Button button(10, 30, 28, 20, CountClick, "-10", "B-10");
    for (const Case c : {Case{10, 30, true}, Case{38, 50, true}, Case{38, 30, true}, Case{10, 50, true},
                         Case{24, 40, true}, Case{9.5, 40, false}, Case{20, 50.5, false}, Case{38.01, 40, false},
                         Case{20, 29.99, false}}) {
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

// The fitted width is the caption's bounds at character size height - 2,
// plus 2 pixels of margin on each side, and the box is centred on (x, y).
TEST(Button, FittedButtonIsCentredAndFourPixelsWiderThanItsCaption) {
    struct Case {
        double x, y, height;
        std::string caption;
    };
    for (const Case& c : {Case{100, 485, 30, "Toggle colours"}, Case{100, 485, 20, "Toggle colours"},
                          Case{50, 60, 30, "Run"}, Case{-10, -20, 20, "Run"}, Case{100, 485, 30, ""}}) {
        SCOPED_TRACE("caption \"" + c.caption + "\" height " + std::to_string(c.height));
        Button button(c.x, c.y, c.height, CountClick, c.caption, "fit");
        const double width = FittedWidth(c.caption, c.height);
        EXPECT_EQ(button.width, width);
        EXPECT_EQ(button.height, c.height);
        EXPECT_EQ(button.left, c.x - width / 2);
        EXPECT_EQ(button.top, c.y - c.height / 2);
        EXPECT_TRUE(button.visible);
    }
}

TEST(Button, EmptyCaptionGivesAFourPixelBoxCentredOnItsPoint) {
    Button button(100, 485, 30, CountClick, "", "empty");
    EXPECT_EQ(button.width, 4);
    EXPECT_EQ(button.left, 98);
    EXPECT_EQ(button.top, 470);
}

// Seen through the fitted width. Advances are whole pixels, so the caption is
// long enough for neighbouring sizes to differ in width.
TEST(Button, CaptionIsSetTwoPixelsSmallerThanTheButtonHeight) {
    struct Case {
        double height;
        unsigned int characterSize;
    };
    const std::string caption = "MMMMMMMMMM";
    for (const Case c : {Case{30, 28}, Case{20, 18}, Case{30.9, 28}}) {
        Button button(0, 0, c.height, CountClick, caption, "b");
        EXPECT_EQ(button.width, CaptionWidth(caption, c.characterSize) + 4.0f) << "height " << c.height;
        EXPECT_NE(button.width, CaptionWidth(caption, c.characterSize + 1) + 4.0f) << "height " << c.height;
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
    const double refitted = FittedWidth("A much longer caption", 30);
    EXPECT_GT(refitted, width);
    EXPECT_EQ(button.width, refitted);
    EXPECT_EQ(button.left, 100 - refitted / 2);
    EXPECT_EQ(button.top, top);
}

// A negative coordinate leaves its axis alone; a negative x also skips the refit.
TEST(Button, CenterOnPointMovesOnlyTheAxesWithANonNegativeCoordinate) {
    struct Case {
        double x, y;
        bool resize;
        double left, top, width;
    };
    // Starts as a 28 x 20 box at (10, 30) whose caption fits in less than 28.
    const double fitted = FittedWidth("+1", 20);
    ASSERT_LT(fitted, 28);
    for (const Case c : {Case{-1, 300, true, 10, 290, 28}, Case{-1, -1, true, 10, 30, 28},
                         Case{100, -1, false, 86, 30, 28}, Case{100, -1, true, 100 - fitted / 2, 30, fitted},
                         Case{0, 0, false, -14, -10, 28}}) {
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
        PixelCanvas canvas;
        sf::RectangleShape box(sf::Vector2f(static_cast<float>(button.width), 30));
        box.setFillColor(sf::Color::Blue);
        box.setPosition(static_cast<float>(button.left), static_cast<float>(button.top));
        canvas.target.draw(box);
        sf::Text caption("Toggle colours", font, 28);
        caption.setFillColor(sf::Color::White);
        caption.setPosition(captionX, static_cast<float>(button.top));
        canvas.target.draw(caption);
        return canvas.Snapshot();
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
