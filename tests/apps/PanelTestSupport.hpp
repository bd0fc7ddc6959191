#pragma once

// What the panel tests of both programs share:
//   PanelEnvironment  loads the font, makes `program` the program under test
//                     and builds its panel once per test binary (the registry
//                     `controls` is global and never shrinks);
//   PanelTest         a fixture that puts the panel back as it was built, and
//                     the globals (settings, run state, World) back with the
//                     program's own reset;
//   Press, PressAt    a mouse press as the frame handles one: the click
//                     dispatch, then RefreshPanel.
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <SFML/Window/Context.hpp>

#include "frame/ProgramHooks.hpp"
#include "ui/Button.hpp"
#include "ui/TextObject.hpp"

class PanelEnvironment : public testing::Environment {
public:
    // resetGlobals: the program's reset of its globals and the shared ones.
    PanelEnvironment(const Program* which, void (*resetGlobals)());
    void SetUp() override;

    const Program* which;
    void (*resetGlobals)();
    // Held for the whole run: SFML closes its X connection whenever the last
    // GL resource goes away, and reopening it under Xvfb can fail and abort.
    std::unique_ptr<sf::Context> context;
};

class PanelTest : public testing::Test {
protected:
    void SetUp() override;
};

// Each panel test binary defines this: World right after a start with the
// current parameters, as the program's model places it.
void ExpectJustStarted();

void PressAt(double x, double y);
// Presses at the centre of the button, whether it is shown or not.
void Press(const std::string& buttonID);
// The click dispatch alone, at the centre of the button, without the refresh
// that follows it in the frame.
void ClickOn(const std::string& buttonID);

Button& ButtonWithID(const std::string& ID);
std::string LabelText(const std::string& ID);

// The button's box, drawn, less its caption's ink: about 4 for a button fitted
// to its caption (2 pixels of margin on each side).
int DrawnWidthBesideCaption(const std::string& buttonID);

// "prefix" followed by what std::to_string writes for a NaN ("nan" or "-nan").
testing::AssertionResult IsNanText(const std::string& text, const std::string& prefix);

// Bead positions, to tell a continued run from freshly placed beads.
std::vector<std::pair<double, double>> BeadPositions();

// One row of the expected panel: the geometry of a button or a label.
class ButtonRow {
public:
    std::string caption;
    std::string ID;
    double left;
    double top;
    double width;
    double height;
    ButtonCallback callback;
    bool visible;
};

class LabelRow {
public:
    std::string text;
    std::string ID;
    float x;
    float y;
    unsigned int size;
    bool visible;
    sf::Color color;
};

// A press anywhere in the window, on a button or not: each program checks
// what every press refreshes and that a press on no button changes nothing.
class PressPoint {
public:
    double x;
    double y;
};

void PrintTo(const PressPoint& p, std::ostream* os);

class PressAnywhere : public PanelTest, public testing::WithParamInterface<PressPoint> {};

// The registry's lists against the rows, entry by entry, in order; the rows
// come in groups, such as one parameter's row of the panel.
void ExpectButtons(std::initializer_list<std::vector<ButtonRow>> groups);
void ExpectLabels(std::initializer_list<std::vector<LabelRow>> groups);

// The rows both panels have, in their geometry:
//   RunButtonRows         "Run" (btnGO) at (40, 550) and the hidden "Resume"
//                         (btnPause) at (40, 510), both 120 x 30;
//   ParameterButtonRows   a parameter's row of buttons at height `top`: "-10"
//                         at x 10 and "+10" at x 162, 28 wide, "-1" at x 40
//                         and "+1" at x 140, 20 wide, all 20 high, each ID the
//                         prefix followed by the caption;
//   StepsPerFrameRows     the steps-per-frame row at height `top`: only "-10"
//                         (P-1) and "+10" (P+1);
//   ParameterLabelRows    a parameter's caption at (10, y), size 15, above its
//                         value at (75, y + 20), size 20, both black;
//   CaptionRow            a black panel line of size 15 at (10, y);
//   InitErrorRow          the hidden red "Cannot Initialize" at (300, 275), size 50;
//   FittedToggleRow       the one fitted button, 30 high, centred on (100, 485)
//                         with the width it has, which ExpectFittedToCaption
//                         checks: the drawn box is the caption's ink and 2
//                         pixels on each side.
std::vector<ButtonRow> RunButtonRows();
std::vector<ButtonRow> ParameterButtonRows(const std::string& prefix, double top, ButtonCallback minus10,
                                           ButtonCallback minus1, ButtonCallback plus1, ButtonCallback plus10);
std::vector<ButtonRow> StepsPerFrameRows(double top);
std::vector<LabelRow> ParameterLabelRows(const std::string& caption, const std::string& captionID,
                                         const std::string& value, const std::string& valueID, float y);
LabelRow CaptionRow(const std::string& text, const std::string& ID, float y);
LabelRow InitErrorRow();
ButtonRow FittedToggleRow(const std::string& caption, const std::string& ID, ButtonCallback callback);
void ExpectFittedToCaption(const std::string& ID);
