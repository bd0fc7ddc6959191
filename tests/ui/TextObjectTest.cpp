/*
 * Checks a text label first by itself and then through the registry that owns and draws it. The
 * direct tests read position, colour, size and bounds from the label's sf::Text; the others add a
 * label to a UserControl, draw into a PixelCanvas and judge the pixels. Measuring and drawing both
 * depend on the font and GL context that DrawingEnvironment sets up before the tests run.
 */
#include <string>

#include <gtest/gtest.h>

#include "tests/ui/DrawingEnvironment.hpp"
#include "tests/ui/PixelCanvas.hpp"
#include "ui/TextObject.hpp"
#include "ui/UserControl.hpp"

namespace {

TEST(TextObject, NewLabelIsVisibleBlackAtItsTopLeftCorner) {
    TextObject label("N_Beads_Txt", "300", 75.3, 30.7, 20);
    EXPECT_EQ(label.ID, "N_Beads_Txt");
    EXPECT_EQ(label.text.getString().toAnsiString(), "300");
    EXPECT_TRUE(label.visible);
    EXPECT_EQ(label.text.getFillColor(), sf::Color::Black);
    EXPECT_EQ(label.text.getOrigin(), sf::Vector2f(0, 0));
    // The coordinates go in as doubles but sf::Text stores floats, hence the float literals here.
    EXPECT_EQ(label.text.getPosition(), sf::Vector2f(75.3f, 30.7f));
    EXPECT_EQ(label.text.getFont(), &font);
}

TEST(TextObject, CharacterSizeIsTruncatedTowardZero) {
    struct Case {
        double size;
        unsigned int expected;
    };
    for (const Case c : {Case{15.0, 15}, Case{15.9, 15}, Case{20.5, 20}, Case{50.0, 50}}) {
        TextObject label("t", "x", 0, 0, c.size);
        EXPECT_EQ(label.text.getCharacterSize(), c.expected) << "size " << c.size;
    }
}

TEST(TextObject, SetColorSurvivesSetText) {
    TextObject label("InitErrorString", "Cannot Initialize", 300, 275, 50);
    label.SetColor(sf::Color::Red);
    label.SetText("Still red");
    EXPECT_EQ(label.text.getFillColor(), sf::Color::Red);
    EXPECT_EQ(label.text.getCharacterSize(), 50u);
    EXPECT_EQ(label.text.getPosition(), sf::Vector2f(300, 275));
}

// A value label is never re-aligned: it grows and shrinks to the right.
TEST(TextObject, LeftEdgeStaysWhenTheTextChangesLength) {
    TextObject label("N_Beads_Txt", "3", 75, 30, 20);
    const sf::FloatRect one = label.text.getGlobalBounds();
    label.SetText("300");
    const sf::FloatRect three = label.text.getGlobalBounds();
    label.SetText("30");
    const sf::FloatRect two = label.text.getGlobalBounds();

    // All three strings begin with "3", so the first glyph's own offset is the same and the left
    // bounds can be compared directly.
    EXPECT_FLOAT_EQ(three.left, one.left);
    EXPECT_FLOAT_EQ(two.left, one.left);
    EXPECT_GT(three.width, two.width);
    EXPECT_GT(two.width, one.width);
}

TEST(TextObject, EmptyTextDrawsNothingButStaysVisibleAndFindable) {
    UserControl controls;
    controls.AddText(10, 10, 20, "300", "N_Beads_Txt")->SetText("");

    TextObject* found = controls.GetTextFromID("N_Beads_Txt");
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(found->visible);

    PixelCanvas canvas;
    controls.Draw(canvas.target);
    // The canvas starts white, so one pixel of any other colour means something was drawn.
    EXPECT_EQ(CountPixels(canvas.Snapshot(), {0, 0, 800, 600}, [](sf::Color c) { return c != sf::Color::White; }), 0);
}

// The registry draws whatever the label holds at the time it is shown again.
TEST(TextObject, TextSetWhileHiddenIsDrawnOnceShown) {
    UserControl controls;
    TextObject* label = controls.AddText(20, 40, 20, "Old", "Stat_Txt");
    label->SetVisibility(false);
    label->SetText("New value");

    PixelCanvas hidden;
    controls.Draw(hidden.target);
    EXPECT_EQ(CountPixels(hidden.Snapshot(), {0, 0, 800, 600}, [](sf::Color c) { return c != sf::Color::White; }), 0);

    label->SetVisibility(true);
    PixelCanvas shown;
    controls.Draw(shown.target);

    PixelCanvas expected;
    // The reference label is drawn straight to the target, bypassing the registry; the temporary
    // lives until the draw call has finished.
    expected.target.draw(TextObject("ref", "New value", 20, 40, 20).text);
    EXPECT_TRUE(SameImage(shown.Snapshot(), expected.Snapshot()));
}

}  // namespace
