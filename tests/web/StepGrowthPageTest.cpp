// The step-growth page's panel, as the desktop program's: the start-up
// panel, the limits of its buttons, the unbonding chance, the statistics and
// the molecule colours.
#include <string>
#include <vector>

#include "sim/Bead.hpp"
#include "tests/support/BeadBox.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/web/PageTest.hpp"
#include "web/PageColors.hpp"
#include "web/PageFrame.hpp"
#include "web/PageProgram.hpp"
#include "web/StepGrowthPage.hpp"

namespace {

// Nothing has been pressed and no frame has run, so these are the texts the panel was built with.
// That is why the statistics read a bare 0 here and not the 0.000000 that a refresh writes.
TEST_F(PageTest, StepGrowthStartPanel) {
    EXPECT_STREQ(tavir_page_title(), "TAVIR Step Growth");
    EXPECT_EQ(Text("NumBeadsTxt_static"), "Number of beads:");
    EXPECT_EQ(Text("N_Beads_Txt"), "300");
    EXPECT_EQ(Text("P_UB_static"), "Unbonding Probability:");
    EXPECT_EQ(Text("P_UB_Txt"), "0");
    EXPECT_EQ(pageControls.Label("P_UB_Txt")->y, 80);
    EXPECT_EQ(Text("PhysFreqTxt_static"), "Physics steps per frame:");
    EXPECT_EQ(Text("PhysFreq_Txt"), "250");
    EXPECT_EQ(pageControls.Label("PhysFreq_Txt")->y, 130);
    EXPECT_EQ(Text("Conversion"), "Conversion: 0");
    EXPECT_EQ(pageControls.Label("Conversion")->y, 160);
    EXPECT_EQ(Text("AvgChain"), "M_n: 0");
    EXPECT_EQ(pageControls.Label("AvgChain")->y, 190);
    EXPECT_EQ(ButtonOf("btnGO").caption, "Run");
    EXPECT_FALSE(ButtonOf("btnPause").visible);
    EXPECT_EQ(ButtonOf("ColorToggle").caption, "Toggle Colors");
    EXPECT_FALSE(pageControls.Label("InitErrorString")->visible);
    // A lookup of an unknown ID gives null, which shows that the chain-growth page's initiator row
    // and angle button are absent here.
    EXPECT_EQ(pageControls.Label("N_Initiators_Txt"), nullptr);
    EXPECT_EQ(pageControls.Button("AngleToggle"), nullptr);
    // With no button to switch angles on, the world has to ignore them from the start.
    EXPECT_TRUE(pageWorld.ignoreAngles);
}

class PressCase {
public:
    std::string name;
    // Button IDs with their press counts, carried out from first to last on a fresh page.
    std::vector<std::pair<std::string, int>> presses;
    std::string label;
    std::string value;
};

// PageTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class StepGrowthPresses : public PageTest, public testing::WithParamInterface<PressCase> {};

// Each press goes through tavir_page_press, which refreshes the panel, so the label read at the
// end shows the setting after its limits.
TEST_P(StepGrowthPresses, KeepTheDesktopLimits) {
    for (const auto& press : GetParam().presses) Press(press.first, press.second);
    EXPECT_EQ(Text(GetParam().label), GetParam().value);
}

// A step that would pass a limit stops on it. 300 - 5 = 295, and ten more gives 300, not 305; 300
// - 290 - 5 = 5, and ten less gives 0. The unbonding setting runs from 0 to 100 in the same way.
// P+1 moves the steps per frame by ten, from 250 to 260, whatever its ID suggests.
INSTANTIATE_TEST_SUITE_P(
    Page, StepGrowthPresses,
    testing::Values(PressCase{"beads_plus_one_at_300", {{"B+1", 1}}, "N_Beads_Txt", "300"},
                    PressCase{"beads_plus_ten_at_295", {{"B-1", 5}, {"B+10", 1}}, "N_Beads_Txt", "300"},
                    PressCase{"beads_minus_ten_at_5", {{"B-10", 29}, {"B-1", 5}, {"B-10", 1}}, "N_Beads_Txt", "0"},
                    PressCase{"unbonding_plus_ten_at_95", {{"PUB+10", 9}, {"PUB+1", 5}, {"PUB+10", 1}}, "P_UB_Txt",
                              "100"},
                    PressCase{"unbonding_stays_at_100", {{"PUB+10", 12}, {"PUB+1", 3}}, "P_UB_Txt", "100"},
                    PressCase{"unbonding_minus_one_at_0", {{"PUB-1", 1}}, "P_UB_Txt", "0"},
                    PressCase{"steps_by_ten", {{"P+1", 1}}, "PhysFreq_Txt", "260"}),
    CaseName());

// The unbonding setting's chance, from the table of settings and chances.
class ChanceCase {
public:
    std::string name;
    int tens;
    int ones;
    float chance;
    // Half a unit in the last digit of the chance as written: 0.0100112 ends at 1e-7, hence 5e-8.
    // The two ends of the scale must match exactly.
    float tolerance;
};

class StepGrowthChances : public PageTest, public testing::WithParamInterface<ChanceCase> {};

// The setting reached is 10 * tens + ones. A count of 0 makes no press, so the row for 0 checks
// the chance a fresh page starts with. The run button is not pressed, so the chance must follow
// the setting at once.
TEST_P(StepGrowthChances, FollowTheUnbondingSetting) {
    Press("PUB+10", GetParam().tens);
    Press("PUB+1", GetParam().ones);
    EXPECT_NEAR(pageWorld.probUnbond, GetParam().chance, GetParam().tolerance);
}

// The chance is far from proportional to the setting: 50 gives about 0.01 and 90 about 0.4, yet
// 100 gives exactly 1.
INSTANTIATE_TEST_SUITE_P(Page, StepGrowthChances,
                         testing::Values(ChanceCase{"off_at_0", 0, 0, 0.0f, 0.0f},
                                         ChanceCase{"at_1", 0, 1, 0.000109891f, 5e-10f},
                                         ChanceCase{"at_50", 5, 0, 0.0100112f, 5e-8f},
                                         ChanceCase{"at_90", 9, 0, 0.398196f, 5e-7f},
                                         ChanceCase{"certain_at_100", 10, 0, 1.0f, 0.0f}),
                         CaseName());

// Every bond breaks with chance 1, so after four frames the 300 beads are 300 molecules of one
// bead: conversion 0 and a mean length of 1. The six decimals show that the frames have replaced
// the start-up texts.
TEST_F(PageTest, StepGrowthEveryBondBreaksAtAHundred) {
    Press("PUB+10", 10);
    Press("btnGO");
    Frames(4);
    EXPECT_EQ(Text("Conversion"), "Conversion: 0.000000");
    EXPECT_EQ(Text("AvgChain"), "M_n: 1.000000");
    EXPECT_EQ(CountBonds(pageWorld), 0);
}

TEST_F(PageTest, StepGrowthStatisticsOfOneChain) {
    // All 300 beads in one molecule: p = 299/300 in single precision, and
    // M_n from that float.
    Press("btnGO");
    Press("btnGO");  // paused: the world is as built here
    // Makes 299 bonds for 300 beads and leaves the ends open, so the result is a chain and not a
    // ring. Writing i + 1 < nBeads also keeps the second index inside the list.
    for (int i = 0; i + 1 < pageWorld.nBeads; ++i) Bond(pageWorld.beads[i], pageWorld.beads[i + 1]);
    // No frame runs after the bonds are made, so the labels have to be refreshed by hand. The
    // float nearest 299/300 lies slightly above it, and 1 / (1 - p) therefore gives 300.000286
    // instead of 300.
    pageProgram.RefreshStatistics();
    EXPECT_EQ(Text("Conversion"), "Conversion: 0.996667");
    EXPECT_EQ(Text("AvgChain"), "M_n: 300.000286");
}

// PageViewTest.cpp has a class of the same name with other fields; the unnamed namespaces keep the
// two apart.
class FillCase {
public:
    std::string name;
    bool hasPrev;
    bool hasNext;
    bool colors;
    int chainID;
    std::uint32_t fill;
};

class StepGrowthFills : public PageTest, public testing::WithParamInterface<FillCase> {};

TEST_P(StepGrowthFills, EndsAreRedInnerBeadsShowTheirMolecule) {
    const FillCase& c = GetParam();
    // The neighbours are locals that live as long as the bead pointing to them. They get no link
    // back, since the fill is asked for the middle bead alone.
    Bead before(0, 0);
    Bead bead(2, 0);
    Bead after(4, 0);
    if (c.hasPrev) bead.prev = &before;
    if (c.hasNext) bead.next = &after;
    bead.chainID = c.chainID;
    // This is a global that outlives the test, so a page start must bring it back to true:
    // StepGrowthColorToggle expects that before its first press.
    useColors = c.colors;
    EXPECT_EQ(pageProgram.BeadFill(bead), c.fill);
}

// A bead lacking either neighbour is red, whatever its number and even with colours off. Inner
// beads take one of six colours by chainID modulo 6, starting at blue for 0, so 5 is black and 6
// is blue again. This is one place on from the chain-growth order, where 0 is black. -1 is white,
// as is an inner bead with colours off.
INSTANTIATE_TEST_SUITE_P(Page, StepGrowthFills,
                         testing::Values(FillCase{"free", false, false, true, 0, 0xff0000},
                                         FillCase{"start", false, true, true, 0, 0xff0000},
                                         FillCase{"end", true, false, true, 0, 0xff0000},
                                         FillCase{"first_molecule_blue", true, true, true, 0, 0x0000ff},
                                         FillCase{"second_cyan", true, true, true, 1, 0x00ffff},
                                         FillCase{"third_green", true, true, true, 2, 0x00ff00},
                                         FillCase{"fourth_magenta", true, true, true, 3, 0xff00ff},
                                         FillCase{"fifth_yellow", true, true, true, 4, 0xffff00},
                                         FillCase{"sixth_black", true, true, true, 5, 0x000000},
                                         FillCase{"seventh_blue_again", true, true, true, 6, 0x0000ff},
                                         FillCase{"unnumbered_white", true, true, true, -1, 0xffffff},
                                         FillCase{"colours_off_white", true, true, false, 3, 0xffffff},
                                         FillCase{"colours_off_end_red", true, false, false, 3, 0xff0000}),
                         CaseName());

// Two presses return to the start, so the button flips the flag and does not merely clear it.
TEST_F(PageTest, StepGrowthColorToggle) {
    EXPECT_TRUE(useColors);
    Press("ColorToggle");
    EXPECT_FALSE(useColors);
    Press("ColorToggle");
    EXPECT_TRUE(useColors);
}

}  // namespace
