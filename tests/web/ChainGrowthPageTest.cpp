// The chain-growth page's panel, as the desktop program's: the start-up
// panel, the limits of its buttons, the chances they set, the run states and
// the statistics.
#include <cmath>
#include <string>
#include <vector>

#include "sim/WorldFingerprint.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/web/PageTest.hpp"
#include "web/ChainGrowthPage.hpp"

namespace {

// One label expected on the panel before any press: its ID, its text, its position and its
// character size.
class LabelCase {
public:
    std::string name;
    std::string id;
    std::string text;
    double x;
    double y;
    int size;
};

// PageTest is already a test fixture, so only the parameter interface is added; deriving from
// TestWithParam as well would bring in testing::Test twice.
class ChainGrowthStartPanel : public PageTest, public testing::WithParamInterface<LabelCase> {};

TEST_P(ChainGrowthStartPanel, ShowsTheDesktopLabels) {
    const LabelCase& c = GetParam();
    const PageLabel* label = pageControls.Label(c.id);
    // Stops the case when the ID is unknown, since the lines below dereference the pointer.
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, c.text);
    EXPECT_EQ(label->x, c.x);
    EXPECT_EQ(label->y, c.y);
    EXPECT_EQ(label->size, c.size);
    EXPECT_TRUE(label->visible);
}

// The value rows are also the starting point of the press cases further down: 300 beads, 5
// initiators, energy 50, termination 0 and 250 steps per frame.
INSTANTIATE_TEST_SUITE_P(
    Page, ChainGrowthStartPanel,
    testing::Values(LabelCase{"beads_caption", "NumBeadsTxt_static", "Number of beads:", 10, 10, 15},
                    LabelCase{"beads", "N_Beads_Txt", "300", 75, 30, 20},
                    LabelCase{"initiators_caption", "NumInitsTxt_static", "Number of initiators:", 10, 60, 15},
                    LabelCase{"initiators", "N_Initiators_Txt", "5", 75, 80, 20},
                    LabelCase{"energy_caption", "P_B_static", "Initiation energy:", 10, 110, 15},
                    LabelCase{"energy", "P_B_Txt", "50", 75, 130, 20},
                    LabelCase{"termination_caption", "P_UB_static", "Termination frequency:", 10, 160, 15},
                    LabelCase{"termination", "P_UB_Txt", "0", 75, 180, 20},
                    LabelCase{"steps_caption", "PhysFreqTxt_static", "Physics steps per frame:", 10, 210, 15},
                    LabelCase{"steps", "PhysFreq_Txt", "250", 75, 230, 20},
                    LabelCase{"longest", "LongestChain", "Longest: 0", 10, 260, 15},
                    LabelCase{"shortest", "ShortestChain", "Shortest: 0", 10, 290, 15},
                    LabelCase{"conversion", "Conversion", "Conversion: 0", 10, 320, 15},
                    LabelCase{"average", "AvgChain", "M_n: 0", 10, 350, 15}),
    CaseName());

TEST_F(PageTest, ChainGrowthStartsIdleWithTheRunButtonsOfTheDesktop) {
    EXPECT_STREQ(tavir_page_title(), "TAVIR Chain Growth");
    const PageButton& go = ButtonOf("btnGO");
    EXPECT_EQ(go.caption, "Run");
    EXPECT_EQ(go.left, 40);
    EXPECT_EQ(go.top, 550);
    EXPECT_EQ(go.width, 120);
    EXPECT_EQ(go.height, 30);
    EXPECT_FALSE(ButtonOf("btnPause").visible);
    EXPECT_EQ(ButtonOf("btnPause").top, 510);
    const PageButton& toggle = ButtonOf("AngleToggle");
    // A fitted button takes its width from its caption, so no width is checked. The page reports
    // the given top of 485, whereas the desktop Button made from 485 and 30 reports 470.
    EXPECT_TRUE(toggle.fitted);
    EXPECT_EQ(toggle.left, 100);
    EXPECT_EQ(toggle.top, 485);
    // The warning exists from the start but is hidden, so a failed start only has to show it. Its
    // colour is red written as 0xRRGGBB.
    const PageLabel* warning = pageControls.Label("InitErrorString");
    ASSERT_NE(warning, nullptr);
    EXPECT_FALSE(warning->visible);
    EXPECT_EQ(warning->color, 0xff0000u);
    EXPECT_EQ(warning->x, 300);
    EXPECT_EQ(warning->y, 275);
    EXPECT_EQ(warning->size, 50);
    // The world stays empty until Run is pressed.
    EXPECT_TRUE(pageWorld.beads.empty());
    // The steps-per-frame row has only its +-10 buttons, with those captions.
    EXPECT_EQ(ButtonOf("P-1").caption, "-10");
    EXPECT_EQ(ButtonOf("P+1").caption, "+10");
    EXPECT_EQ(pageControls.Button("P-10"), nullptr);
}

// Presses from the start values, and the value label they leave.
class PressCase {
public:
    std::string name;
    // Button ID and number of presses, carried out in the order listed.
    std::vector<std::pair<std::string, int>> presses;
    std::string label;
    std::string value;
};

class ChainGrowthPresses : public PageTest, public testing::WithParamInterface<PressCase> {};

TEST_P(ChainGrowthPresses, KeepTheDesktopLimits) {
    for (const auto& press : GetParam().presses) Press(press.first, press.second);
    EXPECT_EQ(Text(GetParam().label), GetParam().value);
}

// The presses first bring a value close to its limit. Beads: 300 - 5 = 295, and +10 stops at 300;
// 300 - 290 - 6 = 4, and -10 stops at 0. Initiators cannot exceed beads: with 300 - 280 - 8 = 12
// beads, 5 + 10 becomes 12, and with 3 beads left the 5 initiators drop to 3. Energy: 50 - 40 - 3
// = 7, then 0. P-1 and P+1 move by ten despite their IDs, so three presses of P+1 give 250 + 30 =
// 280.
INSTANTIATE_TEST_SUITE_P(
    Page, ChainGrowthPresses,
    testing::Values(PressCase{"beads_plus_ten_at_295", {{"B-1", 5}, {"B+10", 1}}, "N_Beads_Txt", "300"},
                    PressCase{"beads_plus_one_at_300", {{"B+1", 1}}, "N_Beads_Txt", "300"},
                    PressCase{"beads_plus_ten_at_300", {{"B+10", 1}}, "N_Beads_Txt", "300"},
                    PressCase{"beads_minus_ten_at_4", {{"B-10", 29}, {"B-1", 6}, {"B-10", 1}}, "N_Beads_Txt", "0"},
                    PressCase{"initiators_to_bead_count", {{"B-10", 28}, {"B-1", 8}, {"I+10", 1}},
                              "N_Initiators_Txt", "12"},
                    PressCase{"initiators_follow_fewer_beads", {{"B-10", 29}, {"B-1", 7}}, "N_Initiators_Txt", "3"},
                    PressCase{"energy_minus_ten_at_7", {{"PB-10", 4}, {"PB-1", 3}, {"PB-10", 1}}, "P_B_Txt", "0"},
                    PressCase{"energy_has_no_upper_limit", {{"PB+10", 100}}, "P_B_Txt", "1050"},
                    PressCase{"termination_minus_one_at_0", {{"PUB-1", 1}}, "P_UB_Txt", "0"},
                    PressCase{"termination_has_no_upper_limit", {{"PUB+10", 30}, {"PUB+1", 2}}, "P_UB_Txt",
                              "302"},
                    PressCase{"steps_by_ten", {{"P-1", 1}}, "PhysFreq_Txt", "240"},
                    PressCase{"steps_not_below_0", {{"P-1", 30}}, "PhysFreq_Txt", "0"},
                    PressCase{"steps_no_upper_limit", {{"P+1", 3}}, "PhysFreq_Txt", "280"},
                    PressCase{"hidden_resume_takes_no_press", {{"btnPause", 1}, {"B-1", 1}}, "N_Beads_Txt", "299"}),
    CaseName());

TEST_F(PageTest, ChainGrowthPressesSetTheChances) {
    // e^(-E / 10.86), and the termination frequency per ten thousand.
    Press("PB+1");
    // One up and one down returns the energy to 50, so the value checked is one that a press has
    // computed. e^(-50 / 10.86) is about 0.01001, which satisfies both tolerances.
    Press("PB-1");
    EXPECT_NEAR(pageWorld.probBond, std::exp(-50 / 10.86), 1e-7);
    EXPECT_NEAR(pageWorld.probBond, 0.01, 0.0002);
    // Five presses take the energy from 50 to 0, and e^0 is exactly 1.
    Press("PB-10", 5);
    EXPECT_EQ(pageWorld.probBond, 1.0f);
    // Ten presses of ten make 100 per ten thousand, which is 0.01.
    Press("PUB+10", 10);
    EXPECT_EQ(pageWorld.probUnbond, 0.01f);
    Press("PUB-10", 10);
    EXPECT_EQ(pageWorld.probUnbond, 0.0f);
}

TEST_F(PageTest, ChainGrowthRunPauseResumeRestart) {
    Press("btnGO");
    EXPECT_EQ(ButtonOf("btnGO").caption, "Pause");
    EXPECT_FALSE(ButtonOf("btnPause").visible);
    // Fatal, because the rest of the test makes sense only if the world was really set up.
    ASSERT_EQ(pageWorld.nBeads, 300);
    EXPECT_EQ(pageWorld.nInitiators, 5);
    Frames(2);
    // Two frames at the starting 250 steps each.
    EXPECT_EQ(page.stepsSinceStart, 500);
    Press("btnGO");
    EXPECT_EQ(ButtonOf("btnGO").caption, "Restart");
    EXPECT_TRUE(ButtonOf("btnPause").visible);
    // The fingerprint stands for the whole state of the world: equal after paused frames,
    // different once it runs again.
    const std::uint64_t paused = WorldFingerprint(pageWorld);
    Frames(3);
    EXPECT_EQ(WorldFingerprint(pageWorld), paused) << "a paused world does not move";
    // A drag while paused: held at (500, 300), moved to (600, 250), then released. The pan is the
    // difference, 600 - 500 = 100 and 250 - 300 = -50.
    tavir_page_frame(1, 500, 300);
    tavir_page_frame(1, 600, 250);
    tavir_page_frame(0, 600, 250);
    EXPECT_EQ(page.shiftX, 100);
    EXPECT_EQ(page.shiftY, -50);
    Press("btnPause");
    EXPECT_EQ(ButtonOf("btnGO").caption, "Pause");
    EXPECT_FALSE(ButtonOf("btnPause").visible);
    EXPECT_EQ(page.shiftX, 100) << "a resume keeps the pan";
    Frames(1);
    EXPECT_NE(WorldFingerprint(pageWorld), paused);
    // 500 + 250: neither the paused frames nor those of the drag added steps, and resuming
    // continues the count instead of clearing it.
    EXPECT_EQ(page.stepsSinceStart, 750);
    Press("btnGO");
    Press("btnGO");  // pause, then restart
    EXPECT_EQ(ButtonOf("btnGO").caption, "Pause");
    // Unlike a resume, a restart drops the pan and begins the step count again.
    EXPECT_EQ(page.shiftX, 0);
    EXPECT_EQ(page.shiftY, 0);
    EXPECT_EQ(page.stepsSinceStart, 0);
}

TEST_F(PageTest, ChainGrowthStatisticsAtTheFirstPass) {
    // Initiation practically never happens at this energy: the statistics of
    // a world fresh from Initialize(300, 5).
    Press("PB+10", 100);
    // The energy is now 50 + 100 * 10 = 1050, which makes the chance of bonding e^(-1050 / 10.86),
    // about 1e-42.
    Press("btnGO");
    Frames(1);
    EXPECT_EQ(Text("LongestChain"), "Longest: 1");
    EXPECT_EQ(Text("ShortestChain"), "Shortest: 1");
    EXPECT_EQ(Text("AvgChain"), "M_n: 1.000000");
    // The 5 initiators among 300 beads already count as converted: 5 / 300 = 0.016667. Each is a
    // chain of length 1, hence the three values above.
    EXPECT_EQ(Text("Conversion"), "Conversion: 0.016667");
}

TEST_F(PageTest, ChainGrowthStatisticsStayWhileNoPassRuns) {
    Press("P-1", 25);  // 0 steps per frame
    Press("btnGO");
    Frames(3);
    // Still the start-up text "0" and not "0.000000", so the label was never rewritten.
    EXPECT_EQ(Text("Conversion"), "Conversion: 0");
    EXPECT_EQ(page.stepsSinceStart, 0);
}

// Unlike btnGO, whose caption follows the run state, this button shows the same caption in both
// states.
TEST_F(PageTest, ChainGrowthAngleToggleKeepsItsCaption) {
    EXPECT_FALSE(pageWorld.ignoreAngles);
    Press("AngleToggle");
    EXPECT_TRUE(pageWorld.ignoreAngles);
    EXPECT_EQ(ButtonOf("AngleToggle").caption, "Toggle Angles");
    Press("AngleToggle");
    EXPECT_FALSE(pageWorld.ignoreAngles);
}

}  // namespace
