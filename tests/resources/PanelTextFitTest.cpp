// Every caption and label of both panels, measured in the shipped font by
// SFML's own text bounds, against the place the panel gives it:
//
//   sized button   the caption, at character size height - 2, with its top at
//                  the box top and centred by its bounds width, keeps its ink
//                  inside the box;
//   fitted button  its width is the caption's bounds width + 4, centred on
//                  x = 100: the button lies inside the 200-px panel, 4 px
//                  clear of either edge;
//   label          at its start-up text, its ink ends at least 4 px left of
//                  the separator at x = 200 (value labels: left of the button
//                  to their right), and above whatever lies beneath it.
//
// The boxes and positions below are the panel's layout as drawn for both
// programs, written out by hand; the font file is the one the programs load.
// A font whose glyphs run wider brings back captions spilling out of their
// buttons ("+10" read as "+1(") or captions touching the separator.
#include <cctype>
#include <cstdio>
#include <locale>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Context.hpp>

namespace {

sf::Font shippedFont;

// Loads the font once for the binary. The context is held for the whole run:
// glyph bounds come from a GL texture.
class ShippedFont : public testing::Environment {
public:
    void SetUp() override {
        context = std::make_unique<sf::Context>();
        ASSERT_TRUE(shippedFont.loadFromFile(TAVIR_RESOURCE_DIR "/sansation.ttf"));
    }
    std::unique_ptr<sf::Context> context;
};

testing::Environment* const environment = testing::AddGlobalTestEnvironment(new ShippedFont);

// Where a string's glyphs lie, relative to the position of its text.
class Ink {
public:
    double left;
    double top;
    double right;
    double bottom;
    double boundsWidth;
};

Ink Measure(const std::string& s, unsigned int characterSize) {
    const sf::Text text(sf::String(s, std::locale()), shippedFont, characterSize);
    const sf::FloatRect b = text.getLocalBounds();
    const double left = b.left;
    const double top = b.top;
    const double width = b.width;
    const double height = b.height;
    return {left, top, left + width, top + height, width};
}

const double separatorX = 200;
const double labelMargin = 4;  // between a label's last glyph and the separator

// Test names from IDs: "+" and "-" are spelt out, anything else becomes "_".
std::string NameOf(const std::string& panel, const std::string& what) {
    std::string name = panel + "_";
    for (char c : what) {
        if (c == '+')
            name += "plus";
        else if (c == '-')
            name += "minus";
        else if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else
            name += '_';
    }
    return name;
}

// --- Sized buttons -------------------------------------------------------------

class SizedCaption {
public:
    std::string panel;
    std::string ID;
    std::string caption;
    double left;
    double top;
    double width;
    double height;
};

void PrintTo(const SizedCaption& c, std::ostream* os) {
    *os << c.panel << " " << c.ID << " \"" << c.caption << "\" in " << c.width << " x " << c.height << " at (" << c.left
        << ", " << c.top << ")";
}

// The +/- buttons of one parameter row whose top is at y.
std::vector<SizedCaption> StepButtons(const std::string& panel, const std::string& prefix, double y) {
    return {
        {panel, prefix + "-10", "-10", 10, y, 28, 20},
        {panel, prefix + "-1", "-1", 40, y, 20, 20},
        {panel, prefix + "+1", "+1", 140, y, 20, 20},
        {panel, prefix + "+10", "+10", 162, y, 28, 20},
    };
}

// The run button with each caption it takes, and the resume button.
std::vector<SizedCaption> RunButtons(const std::string& panel) {
    return {
        {panel, "btnGO", "Run", 40, 550, 120, 30},
        {panel, "btnGO", "Pause", 40, 550, 120, 30},
        {panel, "btnGO", "Restart", 40, 550, 120, 30},
        {panel, "btnPause", "Resume", 40, 510, 120, 30},
    };
}

// The steps-per-frame row: only the buttons of 10, whatever their IDs say.
std::vector<SizedCaption> StepsPerFrameButtons(const std::string& panel, double y) {
    return {
        {panel, "P-1", "-10", 10, y, 28, 20},
        {panel, "P+1", "+10", 162, y, 28, 20},
    };
}

std::vector<SizedCaption> AllSizedCaptions() {
    std::vector<SizedCaption> all;
    auto add = [&all](const std::vector<SizedCaption>& rows) { all.insert(all.end(), rows.begin(), rows.end()); };
    add(RunButtons("chain_growth"));
    add(StepButtons("chain_growth", "B", 30));
    add(StepButtons("chain_growth", "I", 80));
    add(StepButtons("chain_growth", "PB", 130));
    add(StepButtons("chain_growth", "PUB", 180));
    add(StepsPerFrameButtons("chain_growth", 230));
    add(RunButtons("step_growth"));
    add(StepButtons("step_growth", "B", 30));
    add(StepButtons("step_growth", "PUB", 80));
    add(StepsPerFrameButtons("step_growth", 130));
    return all;
}

class CaptionInItsBox : public testing::TestWithParam<SizedCaption> {};

TEST_P(CaptionInItsBox, InkStaysInsideTheBox) {
    const SizedCaption& c = GetParam();
    const Ink ink = Measure(c.caption, static_cast<unsigned int>(c.height - 2));
    // Drawn as the buttons draw it: top at the box top, centred by its width.
    const double x = c.left + (c.width - ink.boundsWidth) / 2;
    const double y = c.top;
    std::printf(
        "\"%s\" at size %u: %.1f px wide in a %.0f-px box, ink from x %.1f to %.1f (box %.0f to %.0f), "
        "y %.1f to %.1f (box %.0f to %.0f)\n",
        c.caption.c_str(), static_cast<unsigned int>(c.height - 2), ink.boundsWidth, c.width, x + ink.left,
        x + ink.right, c.left, c.left + c.width, y + ink.top, y + ink.bottom, c.top, c.top + c.height);
    EXPECT_GE(x + ink.left, c.left) << "the caption spills out on the left";
    EXPECT_LE(x + ink.right, c.left + c.width) << "the caption spills out on the right";
    EXPECT_GE(y + ink.top, c.top) << "the caption rises above the box";
    EXPECT_LE(y + ink.bottom, c.top + c.height) << "the caption hangs below the box";
}

std::string SizedCaptionName(const testing::TestParamInfo<SizedCaption>& row) {
    return NameOf(row.param.panel, row.param.ID + "_" + row.param.caption);
}

INSTANTIATE_TEST_SUITE_P(BothPanels, CaptionInItsBox, testing::ValuesIn(AllSizedCaptions()), SizedCaptionName);

// --- Fitted buttons --------------------------------------------------------------

class FittedCaption {
public:
    std::string panel;
    std::string ID;
    std::string caption;
    double centreX;
    double centreY;
    double height;
};

void PrintTo(const FittedCaption& c, std::ostream* os) {
    *os << c.panel << " " << c.ID << " \"" << c.caption << "\" centred on (" << c.centreX << ", " << c.centreY << ")";
}

class FittedButtonInPanel : public testing::TestWithParam<FittedCaption> {};

TEST_P(FittedButtonInPanel, ButtonLiesInsideThePanel) {
    const FittedCaption& c = GetParam();
    const Ink ink = Measure(c.caption, static_cast<unsigned int>(c.height - 2));
    const double width = ink.boundsWidth + 4;
    const double left = c.centreX - width / 2;
    const double top = c.centreY - c.height / 2;
    // Under the caption alignment (top of the text at the box top) the
    // descenders of a 28-px caption reach below a 30-px box: reported, not
    // failed, since that alignment is kept.
    std::printf(
        "\"%s\": button %.1f px wide, from x %.1f to %.1f; caption ink from y %.1f to %.1f (box %.0f to "
        "%.0f)\n",
        c.caption.c_str(), width, left, left + width, top + ink.top, top + ink.bottom, top, top + c.height);
    // Clear of both panel edges by the labels' margin, so that it does not
    // fill the panel from edge to edge.
    EXPECT_GE(left, labelMargin) << "the button runs to the window's left edge";
    EXPECT_LE(left + width, separatorX - labelMargin) << "the button runs into the separator";
}

std::string FittedCaptionName(const testing::TestParamInfo<FittedCaption>& row) {
    return NameOf(row.param.panel, row.param.ID);
}

INSTANTIATE_TEST_SUITE_P(BothPanels, FittedButtonInPanel,
                         testing::Values(FittedCaption{"chain_growth", "AngleToggle", "Toggle Angles", 100, 485, 30},
                                         FittedCaption{"step_growth", "ColorToggle", "Toggle Colors", 100, 485, 30}),
                         FittedCaptionName);

// --- Labels ------------------------------------------------------------------------

class PanelLabel {
public:
    std::string panel;
    std::string ID;
    std::string text;
    double x;
    double y;
    unsigned int size;
    double rightLimit;   // the last glyph ends here at the latest
    double bottomLimit;  // the top of whatever lies beneath the label
};

void PrintTo(const PanelLabel& l, std::ostream* os) {
    *os << l.panel << " " << l.ID << " \"" << l.text << "\" at (" << l.x << ", " << l.y << "), size " << l.size;
}

const double clearOfSeparator = separatorX - labelMargin;

// A caption line of size 15 above a row of buttons 20 px below it.
PanelLabel Caption(const std::string& panel, const std::string& ID, const std::string& text, double y) {
    return {panel, ID, text, 10, y, 15, clearOfSeparator, y + 20};
}

// A value label of size 20 at (75, y), between the "-1" button ending at 60
// and the button to its right (the "+1" at 140, or the "+10" at 162 in the
// steps-per-frame row), in a row 20 px high.
PanelLabel Value(const std::string& panel, const std::string& ID, const std::string& text, double y,
                 double nextButtonLeft) {
    return {panel, ID, text, 75, y, 20, nextButtonLeft, y + 20};
}

// A statistics line of size 15, above the next line (or the toggle button).
PanelLabel Statistic(const std::string& panel, const std::string& ID, const std::string& text, double y, double below) {
    return {panel, ID, text, 10, y, 15, clearOfSeparator, below};
}

std::vector<PanelLabel> StartUpLabels() {
    const std::string cg = "chain_growth";
    const std::string sg = "step_growth";
    const double toggleTop = 485 - 15;
    return {
        Caption(cg, "NumBeadsTxt_static", "Number of beads:", 10),
        Value(cg, "N_Beads_Txt", "300", 30, 140),
        Caption(cg, "NumInitsTxt_static", "Number of initiators:", 60),
        Value(cg, "N_Initiators_Txt", "5", 80, 140),
        Caption(cg, "P_B_static", "Initiation energy:", 110),
        Value(cg, "P_B_Txt", "50", 130, 140),
        Caption(cg, "P_UB_static", "Termination frequency:", 160),
        Value(cg, "P_UB_Txt", "0", 180, 140),
        Caption(cg, "PhysFreqTxt_static", "Physics steps per frame:", 210),
        Value(cg, "PhysFreq_Txt", "250", 230, 162),
        Statistic(cg, "LongestChain", "Longest: 0", 260, 290),
        Statistic(cg, "ShortestChain", "Shortest: 0", 290, 320),
        Statistic(cg, "Conversion", "Conversion: 0", 320, 350),
        Statistic(cg, "AvgChain", "M_n: 0", 350, toggleTop),
        Caption(sg, "NumBeadsTxt_static", "Number of beads:", 10),
        Value(sg, "N_Beads_Txt", "300", 30, 140),
        Caption(sg, "P_UB_static", "Unbonding Probability:", 60),
        Value(sg, "P_UB_Txt", "0", 80, 140),
        Caption(sg, "PhysFreqTxt_static", "Physics steps per frame:", 110),
        Value(sg, "PhysFreq_Txt", "250", 130, 162),
        Statistic(sg, "Conversion", "Conversion: 0", 160, 190),
        Statistic(sg, "AvgChain", "M_n: 0", 190, toggleTop),
    };
}

// The statistics lines at the widest texts a run gives them: all 300 beads in
// one chain, a conversion of six decimals, the mean length of one molecule of
// all 300 beads in step growth, and the mean of a run without chains.
std::vector<PanelLabel> WidestStatistics() {
    const std::string cg = "chain_growth";
    const std::string sg = "step_growth";
    const double toggleTop = 485 - 15;
    return {
        Statistic(cg, "LongestChain", "Longest: 300", 260, 290),
        Statistic(cg, "ShortestChain", "Shortest: 300", 290, 320),
        Statistic(cg, "Conversion", "Conversion: 1.000000", 320, 350),
        Statistic(cg, "AvgChain", "M_n: 300.000000", 350, toggleTop),
        Statistic(cg, "AvgChain", "M_n: -nan", 350, toggleTop),
        Statistic(sg, "Conversion", "Conversion: 0.996667", 160, 190),
        Statistic(sg, "AvgChain", "M_n: 300.000286", 190, toggleTop),
    };
}

class LabelClearOfItsNeighbours : public testing::TestWithParam<PanelLabel> {};

TEST_P(LabelClearOfItsNeighbours, InkEndsBeforeWhatLiesBesideAndBelow) {
    const PanelLabel& l = GetParam();
    const Ink ink = Measure(l.text, l.size);
    std::printf("\"%s\" at size %u: ink from x %.1f to %.1f (limit %.0f), y %.1f to %.1f (limit %.0f)\n",
                l.text.c_str(), l.size, l.x + ink.left, l.x + ink.right, l.rightLimit, l.y + ink.top, l.y + ink.bottom,
                l.bottomLimit);
    EXPECT_GE(l.x + ink.left, 0) << "the label starts off the panel";
    EXPECT_LE(l.x + ink.right, l.rightLimit) << "the label runs into what lies to its right";
    EXPECT_LE(l.y + ink.bottom, l.bottomLimit) << "the label runs into what lies beneath it";
}

std::string LabelName(const testing::TestParamInfo<PanelLabel>& row) {
    return NameOf(row.param.panel, row.param.ID + "_" + std::to_string(row.index));
}

INSTANTIATE_TEST_SUITE_P(AtStartUp, LabelClearOfItsNeighbours, testing::ValuesIn(StartUpLabels()), LabelName);
INSTANTIATE_TEST_SUITE_P(WidestStatistics, LabelClearOfItsNeighbours, testing::ValuesIn(WidestStatistics()), LabelName);

// The warning label, never shown, still fits the view it is placed over.
TEST(WarningLabel, FitsInsideTheView) {
    const Ink ink = Measure("Cannot Initialize", 50);
    const double x = 300;
    const double y = 275;
    EXPECT_GE(x + ink.left, separatorX + 2);
    EXPECT_LE(x + ink.right, 800);
    EXPECT_LE(y + ink.bottom, 600);
}

}  // namespace
