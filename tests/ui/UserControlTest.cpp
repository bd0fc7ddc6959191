/*
 * Exercises the control registry: lookup by ID, click dispatch and drawing. Button callbacks
 * append to the global `calls` and reach the registry under test through a global pointer, so a
 * test clicks a point and then compares the recorded sequence. The fixture empties the record and
 * sets the pointer before each test; the dispatch test redirects both for every case it runs.
 * Drawing is judged by counting pixels on an off-screen canvas.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/ui/DrawingEnvironment.hpp"
#include "tests/ui/PixelCanvas.hpp"
#include "ui/UserControl.hpp"

namespace {

// Callbacks are plain functions, so they talk to the test through globals.
std::vector<std::string> calls;
// Not owned. It must point at a live registry whenever ShowLater or HideLater can run.
UserControl* registry = nullptr;

void First() { calls.push_back("first"); }
void Second() { calls.push_back("second"); }
// Changes another button in the middle of a click. The lookup result is used at once, so the
// registry must hold a button with the ID "later".
void ShowLater() {
    calls.push_back("show");
    registry->GetButtonFromID("later")->SetVisibility(true);
}
void HideLater() {
    calls.push_back("hide");
    registry->GetButtonFromID("later")->SetVisibility(false);
}
void Later() { calls.push_back("later"); }

class UserControlTest : public ::testing::Test {
protected:
    UserControl controls;
    // `calls` outlives each test, so it is emptied here or a test would see the clicks of the one
    // before.
    void SetUp() override {
        calls.clear();
        registry = &controls;
    }
    void TearDown() override { registry = nullptr; }
};

auto notWhite = [](sf::Color c) { return c != sf::Color::White; };

TEST_F(UserControlTest, EmptyRegistryFindsClicksAndDrawsNothing) {
    EXPECT_EQ(controls.GetButtonFromID("btnGO"), nullptr);
    EXPECT_EQ(controls.GetTextFromID("N_Beads_Txt"), nullptr);
    EXPECT_EQ(controls.GetButtonFromID(""), nullptr);
    // This point would lie inside the 120 x 30 button at (40, 550) that other tests add; with no
    // button there, the click must simply do nothing.
    controls.MouseClick(100, 565);
    EXPECT_TRUE(calls.empty());

    PixelCanvas canvas;
    controls.Draw(canvas.target);
    EXPECT_EQ(CountPixels(canvas.Snapshot(), {0, 0, 800, 600}, notWhite), 0);
}

TEST_F(UserControlTest, LookupMatchesTheWholeIdExactly) {
    Button* go = controls.AddButton(40, 550, 120, 30, First, "Run", "btnGO");
    TextObject* beads = controls.AddText(75, 30, 20, "300", "N_Beads_Txt");
    EXPECT_EQ(controls.GetButtonFromID("btnGO"), go);
    EXPECT_EQ(controls.GetTextFromID("N_Beads_Txt"), beads);
    // Near misses in case, surrounding blanks, a shortened ID, a lengthened ID and the empty
    // string: each would be found by a looser comparison.
    for (const char* near : {"btngo", "BTNGO", "btnGO ", " btnGO", "btnG", "btnGOO", ""})
        EXPECT_EQ(controls.GetButtonFromID(near), nullptr) << '"' << near << '"';
    for (const char* near : {"n_beads_txt", "N_Beads_Txt ", "N_Beads", "N_Beads_Txt_static", ""})
        EXPECT_EQ(controls.GetTextFromID(near), nullptr) << '"' << near << '"';
    // Buttons and labels are separate namespaces.
    EXPECT_EQ(controls.GetTextFromID("btnGO"), nullptr);
    EXPECT_EQ(controls.GetButtonFromID("N_Beads_Txt"), nullptr);
}

TEST_F(UserControlTest, DuplicateIdsFindTheFirstCreated) {
    TextObject* firstLabel = controls.AddText(10, 10, 15, "one", "dup");
    controls.AddText(10, 40, 15, "two", "dup");
    Button* firstButton = controls.AddButton(10, 100, 20, 20, First, "a", "dup");
    controls.AddButton(10, 130, 20, 20, Second, "b", "dup");

    EXPECT_EQ(controls.GetTextFromID("dup"), firstLabel);
    EXPECT_EQ(controls.GetButtonFromID("dup"), firstButton);
    EXPECT_EQ(firstLabel->text.getString().toAnsiString(), "one");
}

TEST_F(UserControlTest, ControlsKeepTheirAddressAsTheRegistryGrows) {
    Button* go = controls.AddButton(40, 550, 120, 30, First, "Run", "btnGO");
    TextObject* label = controls.AddText(10, 10, 15, "Number of beads:", "NumBeadsTxt_static");
    // Callers keep the pointers that AddButton and AddText return. Adding 64 more of each would
    // move controls held by value in a growing array, and the earlier pointers would then dangle.
    for (int i = 0; i < 64; ++i) {
        controls.AddButton(0, 0, 10, 10, Second, "", "b" + std::to_string(i));
        controls.AddText(0, 0, 10, "", "t" + std::to_string(i));
    }
    EXPECT_EQ(controls.GetButtonFromID("btnGO"), go);
    EXPECT_EQ(controls.GetTextFromID("NumBeadsTxt_static"), label);
    EXPECT_EQ(go->caption, "Run");
    EXPECT_EQ(label->text.getString().toAnsiString(), "Number of beads:");
}

TEST_F(UserControlTest, AddButtonBuildsBothForms) {
    Button* sized = controls.AddButton(40, 550, 120, 30, First, "Run", "btnGO");
    EXPECT_EQ(sized->left, 40);
    EXPECT_EQ(sized->top, 550);
    EXPECT_EQ(sized->width, 120);
    EXPECT_EQ(sized->height, 30);
    EXPECT_EQ(sized->callback, &First);
    EXPECT_EQ(sized->caption, "Run");

    Button* fitted = controls.AddButton(100, 485, 30, Second, "Toggle", "btnColor");
    // The fitted width depends on the font's metrics, so it is compared with a separately built
    // Button instead of a fixed number.
    const Button expected(100, 485, 30, Second, "Toggle", "btnColor");
    EXPECT_EQ(fitted->width, expected.width);
    EXPECT_EQ(fitted->left, expected.left);
    // The given 485 is the vertical middle: 485 - 30 / 2 = 470.
    EXPECT_EQ(fitted->top, 470);
    EXPECT_EQ(fitted->ID, "btnColor");

    // The label takes its text first here and its ID first in its constructor.
    TextObject* label = controls.AddText(10, 20, 15.9, "Number of beads:", "NumBeadsTxt_static");
    EXPECT_EQ(label->ID, "NumBeadsTxt_static");
    EXPECT_EQ(label->text.getString().toAnsiString(), "Number of beads:");
    EXPECT_EQ(label->text.getPosition(), sf::Vector2f(10, 20));
    EXPECT_EQ(label->text.getCharacterSize(), 15u);
}

// One click runs every visible button under the point, in creation order,
// and reads each button's state only when the walk reaches it.
TEST_F(UserControlTest, ClickDispatch) {
    // `first` is the callback of the earlier button, which lets a case change the later one during
    // the click; `laterVisible` is the later button's state before the click.
    struct Case {
        const char* name;
        double x, y;
        bool laterVisible;
        ButtonCallback first;
        std::vector<std::string> expected;
    };
    // "first" is 50 x 50 at (10, 10); "later" is 50 x 50 at (30, 30).
    const std::vector<Case> cases = {
        {"overlap runs both, earlier first", 40, 40, true, First, {"first", "later"}},
        {"only the first under the point", 15, 15, true, First, {"first"}},
        {"right and bottom edges of the later", 80, 80, true, First, {"later"}},
        {"left and top edges of the later", 30, 30, true, First, {"first", "later"}},
        {"right and bottom edges of the first", 60, 60, true, First, {"first", "later"}},
        {"just outside both", 80.5, 40, true, First, {}},
        {"hidden button runs nothing", 80, 80, false, First, {}},
        {"shown by an earlier callback, runs in the same click", 40, 40, false, ShowLater, {"show", "later"}},
        {"hidden by an earlier callback, does not run", 40, 40, true, HideLater, {"hide"}},
    };
    // Edges count as inside: the buttons span 10 to 60 and 30 to 80 on both axes, so (60, 60) hits
    // both, (80, 80) only the later, and x = 80.5 neither.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh registry for each case, because a callback may have changed visibility in the
        // previous one. The global pointer has to follow it, or ShowLater and HideLater would act
        // on the fixture's empty registry.
        UserControl local;
        registry = &local;
        calls.clear();
        local.AddButton(10, 10, 50, 50, c.first, "", "first");
        local.AddButton(30, 30, 50, 50, Later, "", "later")->SetVisibility(c.laterVisible);
        local.MouseClick(c.x, c.y);
        EXPECT_EQ(calls, c.expected);
    }
}

// The same point is clicked twice, so only the visibility can account for the different outcome.
TEST_F(UserControlTest, HiddenButtonRunsOnceShownAgain) {
    Button* resume = controls.AddButton(40, 510, 120, 30, First, "Resume", "btnPause");
    resume->SetVisibility(false);
    controls.MouseClick(100, 525);
    EXPECT_TRUE(calls.empty());
    resume->SetVisibility(true);
    controls.MouseClick(100, 525);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

// The click falls within the label's area and no button exists, so nothing may be recorded.
TEST_F(UserControlTest, LabelsNeverReceiveClicks) {
    controls.AddText(10, 10, 50, "Cannot Initialize", "InitErrorString");
    controls.MouseClick(20, 20);
    EXPECT_TRUE(calls.empty());
}

// Labels are drawn after all buttons, whatever the order of creation.
TEST_F(UserControlTest, LabelsAreDrawnOverButtons) {
    // The label is created before the button on purpose: drawing in creation order would put the
    // box over the text.
    controls.AddText(100, 100, 50, "MMM", "over");
    controls.AddButton(90, 90, 200, 80, First, "", "under");
    PixelCanvas canvas;
    controls.Draw(canvas.target);
    const sf::Image& image = canvas.Snapshot();
    // (92, 92) is inside the box but above and to the left of the label's origin at (100, 100), so
    // the box colour shows.
    EXPECT_EQ(image.getPixel(92, 92), sf::Color::Blue);
    // The box's blue fails IsDarkish because its blue channel is 255, so the pixels counted are
    // the label's black ink.
    EXPECT_GT(CountPixels(image, {90, 90, 200, 80}, IsDarkish), 100);
}

TEST_F(UserControlTest, HiddenControlsAreNotDrawn) {
    // One control of each kind, since the registry draws buttons and labels separately.
    controls.AddButton(90, 90, 200, 80, First, "Run", "b")->SetVisibility(false);
    controls.AddText(100, 300, 50, "MMM", "t")->SetVisibility(false);
    PixelCanvas canvas;
    controls.Draw(canvas.target);
    EXPECT_EQ(CountPixels(canvas.Snapshot(), {0, 0, 800, 600}, notWhite), 0);
}

}  // namespace
