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
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <SFML/Window/Context.hpp>

#include "Button.hpp"
#include "ProgramHooks.hpp"
#include "TextObject.hpp"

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

// The registry's lists against the rows, entry by entry, in order.
void ExpectButtons(const std::vector<ButtonRow>& rows);
void ExpectLabels(const std::vector<LabelRow>& rows);
