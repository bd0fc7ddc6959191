// The parameter buttons of the chain-growth panel and what every press hands
// on: the limits of each value, the initiator count that follows the bead
// count, the angle toggle, and the refresh of labels and reaction settings.
#include <ostream>
#include <string>
#include <vector>

#include "apps/chain_growth/ChainGrowthGlobals.hpp"
#include "frame/ApplicationGlobals.hpp"
#include "tests/apps/PanelTestSupport.hpp"
#include "tests/apps/ParameterLimitTest.hpp"

namespace {

class ChainGrowthParameters : public PanelTest {};

//   value          lower  upper
//   N_Beads        0      300
//   N_Initiators   0      N_Beads
//   P_B, P_UB      0      none
//   stepsPerFrame  0      none, steps of 10 on both buttons
const std::vector<LimitCase> limitCases = {
    {"B+10", &N_Beads, "N_Beads_Txt", 295, 300, 295},
    {"B+10", &N_Beads, "N_Beads_Txt", 300, 300, 300},
    {"B+1", &N_Beads, "N_Beads_Txt", 300, 300, 300},
    {"B+1", &N_Beads, "N_Beads_Txt", 299, 300, 299},
    {"B-10", &N_Beads, "N_Beads_Txt", 4, 0, 4},
    {"B-10", &N_Beads, "N_Beads_Txt", 300, 290, 300},
    {"B-1", &N_Beads, "N_Beads_Txt", 0, 0, 0},
    {"B-1", &N_Beads, "N_Beads_Txt", 1, 0, 1},
    {"I+10", &N_Initiators, "N_Initiators_Txt", 5, 12, 12},
    {"I+10", &N_Initiators, "N_Initiators_Txt", 5, 15, 300},
    {"I+1", &N_Initiators, "N_Initiators_Txt", 12, 12, 12},
    {"I+1", &N_Initiators, "N_Initiators_Txt", 5, 6, 300},
    {"I+1", &N_Initiators, "N_Initiators_Txt", 0, 0, 0},
    {"I-10", &N_Initiators, "N_Initiators_Txt", 7, 0, 300},
    {"I-10", &N_Initiators, "N_Initiators_Txt", 25, 15, 300},
    {"I-1", &N_Initiators, "N_Initiators_Txt", 0, 0, 300},
    {"PB+10", &P_B, "P_B_Txt", 50, 60, 300},
    {"PB+10", &P_B, "P_B_Txt", 100000, 100010, 300},
    {"PB+1", &P_B, "P_B_Txt", 100000, 100001, 300},
    {"PB-10", &P_B, "P_B_Txt", 7, 0, 300},
    {"PB-10", &P_B, "P_B_Txt", 50, 40, 300},
    {"PB-1", &P_B, "P_B_Txt", 0, 0, 300},
    {"PB-1", &P_B, "P_B_Txt", 50, 49, 300},
    {"PUB+10", &P_UB, "P_UB_Txt", 0, 10, 300},
    {"PUB+10", &P_UB, "P_UB_Txt", 100000, 100010, 300},
    {"PUB+1", &P_UB, "P_UB_Txt", 100000, 100001, 300},
    {"PUB-10", &P_UB, "P_UB_Txt", 7, 0, 300},
    {"PUB-10", &P_UB, "P_UB_Txt", 20, 10, 300},
    {"PUB-1", &P_UB, "P_UB_Txt", 0, 0, 300},
    {"PUB-1", &P_UB, "P_UB_Txt", 1, 0, 300},
    {"P-1", &stepsPerFrame, "PhysFreq_Txt", 250, 240, 300},
    {"P-1", &stepsPerFrame, "PhysFreq_Txt", 10, 0, 300},
    {"P-1", &stepsPerFrame, "PhysFreq_Txt", 5, 0, 300},
    {"P-1", &stepsPerFrame, "PhysFreq_Txt", 0, 0, 300},
    {"P+1", &stepsPerFrame, "PhysFreq_Txt", 250, 260, 300},
    {"P+1", &stepsPerFrame, "PhysFreq_Txt", 100000, 100010, 300},
};

INSTANTIATE_TEST_SUITE_P(ChainGrowth, ParameterLimits, testing::ValuesIn(limitCases), LimitCaseName);

TEST_F(ChainGrowthParameters, StepsPerFrameButtonsStepByTenAndKeepTheirCaptions) {
    std::vector<int> seen;
    for (int i = 0; i < 26; ++i) {
        Press("P-1");
        seen.push_back(stepsPerFrame);
    }
    std::vector<int> expected;
    for (int v = 240; v >= 0; v -= 10) expected.push_back(v);
    expected.push_back(0);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(ButtonWithID("P-1").caption, "-10");
    EXPECT_EQ(ButtonWithID("P+1").caption, "+10");
}

// Lowering the bead count lowers the initiator count with it at the next
// refresh, so the panel never shows more initiators than beads.
class BeadCountChange {
public:
    int beads;
    int initiators;
    const char* button;
    int beadsAfter;
    int initiatorsAfter;
};

void PrintTo(const BeadCountChange& c, std::ostream* out) {
    *out << c.beads << " beads, " << c.initiators << " initiators, " << c.button;
}

class InitiatorsFollowBeads : public PanelTest, public testing::WithParamInterface<BeadCountChange> {};

TEST_P(InitiatorsFollowBeads, InitiatorCountNeverExceedsBeadCount) {
    const BeadCountChange& c = GetParam();
    N_Beads = c.beads;
    N_Initiators = c.initiators;
    Press(c.button);
    EXPECT_EQ(N_Beads, c.beadsAfter);
    EXPECT_EQ(N_Initiators, c.initiatorsAfter);
    EXPECT_EQ(LabelText("N_Initiators_Txt"), std::to_string(c.initiatorsAfter));
}

INSTANTIATE_TEST_SUITE_P(ChainGrowth, InitiatorsFollowBeads,
                         testing::Values(BeadCountChange{12, 10, "B-10", 2, 2}, BeadCountChange{10, 10, "B-1", 9, 9},
                                         BeadCountChange{5, 5, "B-10", 0, 0},
                                         // still above the initiator count: unchanged
                                         BeadCountChange{300, 5, "B-10", 290, 5},
                                         // raising the beads never raises the initiators
                                         BeadCountChange{20, 20, "B+1", 21, 20}));

TEST_F(ChainGrowthParameters, StartAfterLoweringTheBeadsMarksNoMoreInitiatorsThanBeads) {
    N_Initiators = 10;
    N_Beads = 12;
    Press("B-10");
    Press("btnGO");
    EXPECT_EQ(World.nBeads, 2);
    EXPECT_EQ(World.nInitiators, 2);
    ExpectJustStarted();
}

// Globals set behind the panel's back reach the start before any refresh.
TEST_F(ChainGrowthParameters, StartWithMoreInitiatorsThanBeadsMarksEveryBeadOnce) {
    N_Beads = 3;
    N_Initiators = 8;
    Press("btnGO");
    EXPECT_EQ(World.nInitiators, 3);
    for (const Bead* b : World.beads) EXPECT_TRUE(b->active);
    EXPECT_EQ(LabelText("N_Initiators_Txt"), "3");
}

TEST_F(ChainGrowthParameters, ToggleAnglesInvertsTheAngleTestAndKeepsItsCaption) {
    const bool initial = World.ignoreAngles;
    const Button before = ButtonWithID("AngleToggle");
    for (int press = 1; press <= 3; ++press) {
        Press("AngleToggle");
        EXPECT_EQ(World.ignoreAngles, press % 2 ? !initial : initial);
    }
    const Button& after = ButtonWithID("AngleToggle");
    EXPECT_EQ(after.caption, "Toggle Angles");
    EXPECT_DOUBLE_EQ(after.left, before.left);
    EXPECT_DOUBLE_EQ(after.width, before.width);
}

TEST_F(ChainGrowthParameters, ToggleAnglesWorksWhilePausedAndLeavesTheRunAlone) {
    Press("btnGO");
    Press("btnGO");
    const auto positions = BeadPositions();
    const bool initial = World.ignoreAngles;
    Press("AngleToggle");
    EXPECT_EQ(World.ignoreAngles, !initial);
    EXPECT_FALSE(runSimulation);
    EXPECT_EQ(BeadPositions(), positions);
    EXPECT_EQ(ButtonWithID("btnGO").caption, "Restart");
}

// Every press, on a button or not, rewrites the value labels and hands P_B
// and P_UB / 10000 to World; a press that hits no button changes nothing else.
TEST_P(PressAnywhere, RefreshesLabelsAndReactionSettingsAndNothingElse) {
    N_Beads = 123;
    N_Initiators = 7;
    stepsPerFrame = 30;
    P_B = 80;
    P_UB = 100;
    PressAt(GetParam().x, GetParam().y);
    EXPECT_EQ(LabelText("N_Beads_Txt"), "123");
    EXPECT_EQ(LabelText("N_Initiators_Txt"), "7");
    EXPECT_EQ(LabelText("PhysFreq_Txt"), "30");
    EXPECT_EQ(LabelText("P_B_Txt"), "80");
    EXPECT_EQ(LabelText("P_UB_Txt"), "100");
    EXPECT_FLOAT_EQ(World.probBond, 0.000632087642f);
    EXPECT_EQ(World.probUnbond, 0.01f);
    EXPECT_FALSE(runSimulation);
    EXPECT_EQ(World.nBeads, 0);
    EXPECT_EQ(N_Beads, 123);
    EXPECT_EQ(N_Initiators, 7);
    EXPECT_EQ(stepsPerFrame, 30);
    EXPECT_EQ(P_B, 80);
    EXPECT_EQ(P_UB, 100);
    EXPECT_EQ(ButtonWithID("btnGO").caption, "Run");
    EXPECT_EQ(LabelText("LongestChain"), "Longest: 0");
}

INSTANTIATE_TEST_SUITE_P(ChainGrowth, PressAnywhere,
                         testing::Values(PressPoint{5, 5},      // empty panel space
                                         PressPoint{100, 45},   // below the bead-count value label
                                         PressPoint{62, 40},    // just right of "-1"
                                         PressPoint{500, 300},  // in the view
                                         PressPoint{300, 275},  // on the hidden warning label
                                         PressPoint{-20, -7},   // outside the window
                                         PressPoint{1e6, 1e6}));

// P_B is the initiation energy as given; P_UB is per ten thousand, divided
// in double precision, so small settings are not lost to integer division.
TEST_F(ChainGrowthParameters, ReactionSettingsReachWorldAtEveryPress) {
    struct Case {
        int pB;
        int pUB;
        float probBond;
        float probUnbond;
    };
    const std::vector<Case> cases = {
        {0, 0, 1.0f, 0.0f},
        {50, 1, 0.0100111924f, 0.0001f},
        {100, 100, 0.000100223973f, 0.01f},
        {50, 9999, 0.0100111924f, 0.9999f},
        {50, 10000, 0.0100111924f, 1.0f},
        {50, 25000, 0.0100111924f, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("P_B " + std::to_string(c.pB) + ", P_UB " + std::to_string(c.pUB));
        P_B = c.pB;
        P_UB = c.pUB;
        PressAt(5, 5);
        EXPECT_FLOAT_EQ(World.probBond, c.probBond);
        EXPECT_EQ(World.probUnbond, c.probUnbond);
    }
}

TEST_F(ChainGrowthParameters, ReactionSettingsChangeWhileRunningWithoutARestart) {
    Press("btnGO");
    const auto positions = BeadPositions();
    Press("PUB+10");
    Press("PB-10");
    EXPECT_EQ(World.probUnbond, 0.001f);
    EXPECT_FLOAT_EQ(World.probBond, 0.0251413528f);
    EXPECT_TRUE(runSimulation);
    EXPECT_EQ(BeadPositions(), positions);
}

TEST_F(ChainGrowthParameters, BeadAndInitiatorCountsWaitForTheNextStart) {
    Press("btnGO");
    Press("B-10");
    Press("I+1");
    EXPECT_EQ(LabelText("N_Beads_Txt"), "290");
    EXPECT_EQ(LabelText("N_Initiators_Txt"), "6");
    EXPECT_EQ(World.nBeads, 300);
    EXPECT_EQ(World.nInitiators, 5);
}

}  // namespace
