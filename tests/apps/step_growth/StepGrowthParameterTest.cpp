// The parameter buttons of the step-growth panel and what every press hands
// on: the limits of each value, the colour toggle, and the refresh of labels
// and the unbonding setting, which reaches World unscaled.
#include <ostream>
#include <string>
#include <vector>

#include "apps/step_growth/StepGrowthGlobals.hpp"
#include "frame/ApplicationGlobals.hpp"
#include "tests/apps/PanelTestSupport.hpp"
#include "tests/apps/ParameterLimitTest.hpp"

namespace {

class StepGrowthParameters : public PanelTest {};

//   value          lower  upper
//   N_Beads        0      300
//   P_UB           0      100
//   stepsPerFrame  0      none, steps of 10 on both buttons
const std::vector<LimitCase> limitCases = {
    {"B+1", &N_Beads, "N_Beads_Txt", 300, 300},
    {"B+10", &N_Beads, "N_Beads_Txt", 295, 300},
    {"B+10", &N_Beads, "N_Beads_Txt", 300, 300},
    {"B-10", &N_Beads, "N_Beads_Txt", 5, 0},
    {"B-10", &N_Beads, "N_Beads_Txt", 300, 290},
    {"B-1", &N_Beads, "N_Beads_Txt", 0, 0},
    {"B+1", &N_Beads, "N_Beads_Txt", 0, 1},
    {"PUB+10", &P_UB, "P_UB_Txt", 95, 100},
    {"PUB+10", &P_UB, "P_UB_Txt", 100, 100},
    {"PUB+10", &P_UB, "P_UB_Txt", 0, 10},
    {"PUB+1", &P_UB, "P_UB_Txt", 100, 100},
    {"PUB+1", &P_UB, "P_UB_Txt", 99, 100},
    {"PUB-1", &P_UB, "P_UB_Txt", 0, 0},
    {"PUB-1", &P_UB, "P_UB_Txt", 100, 99},
    {"PUB-10", &P_UB, "P_UB_Txt", 7, 0},
    {"PUB-10", &P_UB, "P_UB_Txt", 100, 90},
    {"P-1", &stepsPerFrame, "PhysFreq_Txt", 250, 240},
    {"P-1", &stepsPerFrame, "PhysFreq_Txt", 5, 0},
    {"P-1", &stepsPerFrame, "PhysFreq_Txt", 0, 0},
    {"P+1", &stepsPerFrame, "PhysFreq_Txt", 250, 260},
    {"P+1", &stepsPerFrame, "PhysFreq_Txt", 100000, 100010},
};

INSTANTIATE_TEST_SUITE_P(StepGrowth, ParameterLimits, testing::ValuesIn(limitCases), LimitCaseName);

TEST_F(StepGrowthParameters, UnbondingSettingStaysAtTheTopAfterRepeatedPresses) {
    P_UB = 95;
    for (int i = 0; i < 3; ++i) Press("PUB+10");
    EXPECT_EQ(P_UB, 100);
    EXPECT_EQ(World.probUnbond, 1.0f);
}

TEST_F(StepGrowthParameters, ToggleColorsFlipsTheColoursAndKeepsItsCaption) {
    const Button before = ButtonWithID("ColorToggle");
    ASSERT_TRUE(useColors);
    Press("ColorToggle");
    EXPECT_FALSE(useColors);
    Press("ColorToggle");
    EXPECT_TRUE(useColors);
    const Button& after = ButtonWithID("ColorToggle");
    EXPECT_EQ(after.caption, "Toggle Colors");
    EXPECT_DOUBLE_EQ(after.left, before.left);
    EXPECT_DOUBLE_EQ(after.width, before.width);
}

// Bond angles are never tested in step growth: no button of its panel
// touches the angle switch.
TEST_F(StepGrowthParameters, NoButtonChangesTheAngleSwitch) {
    ASSERT_TRUE(World.ignoreAngles);
    std::vector<std::string> IDs;
    for (const Button* b : controls.buttons) IDs.push_back(b->ID);
    for (const std::string& ID : IDs) {
        Press(ID);
        EXPECT_TRUE(World.ignoreAngles) << "after " << ID;
    }
}

// Every press, on a button or not, rewrites the three value labels and hands
// the unbonding setting to World; no other label changes.
TEST_P(PressAnywhere, RefreshesValueLabelsAndTheUnbondingSettingOnly) {
    N_Beads = 123;
    stepsPerFrame = 30;
    P_UB = 50;
    controls.GetTextFromID("Conversion")->SetText("Conversion: 0.5");
    PressAt(GetParam().x, GetParam().y);
    EXPECT_EQ(LabelText("N_Beads_Txt"), "123");
    EXPECT_EQ(LabelText("PhysFreq_Txt"), "30");
    EXPECT_EQ(LabelText("P_UB_Txt"), "50");
    EXPECT_FLOAT_EQ(World.probUnbond, 0.0100111924f);
    EXPECT_EQ(LabelText("Conversion"), "Conversion: 0.5");
    EXPECT_EQ(LabelText("AvgChain"), "M_n: 0");
    EXPECT_FALSE(runSimulation);
    EXPECT_EQ(World.nBeads, 0);
    EXPECT_EQ(N_Beads, 123);
    EXPECT_EQ(stepsPerFrame, 30);
    EXPECT_EQ(P_UB, 50);
    EXPECT_TRUE(useColors);
}

INSTANTIATE_TEST_SUITE_P(StepGrowth, PressAnywhere,
                         testing::Values(PressPoint{5, 5},      // empty panel space
                                         PressPoint{100, 90},   // below the unbonding value label
                                         PressPoint{100, 140},  // the steps row has no +-1 buttons
                                         PressPoint{500, 300},  // in the view
                                         PressPoint{-20, -7},   // outside the window
                                         PressPoint{1e6, 1e6}));

// The setting goes to World as it stands (0 switches unbonding off, 100
// breaks every bond); P_B has no control but still reaches World.
TEST_F(StepGrowthParameters, UnbondingSettingReachesWorldUnscaled) {
    struct Case {
        int pUB;
        float probUnbond;
    };
    const std::vector<Case> cases = {
        {0, 0.0f}, {1, 0.000109890942f}, {50, 0.0100111924f}, {99, 0.912031233f}, {100, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("P_UB " + std::to_string(c.pUB));
        P_UB = c.pUB;
        PressAt(5, 5);
        EXPECT_FLOAT_EQ(World.probUnbond, c.probUnbond);
        EXPECT_FLOAT_EQ(World.probBond, 0.0100111924f);  // from P_B 50
    }
}

TEST_F(StepGrowthParameters, UnbondingSettingChangesWhileRunningWithoutARestart) {
    Press("btnGO");
    const auto positions = BeadPositions();
    P_UB = 99;
    Press("PUB+1");
    EXPECT_EQ(World.probUnbond, 1.0f);
    EXPECT_TRUE(runSimulation);
    EXPECT_EQ(BeadPositions(), positions);
}

TEST_F(StepGrowthParameters, SettingsKeepTheirValuesAcrossARestart) {
    Press("ColorToggle");
    Press("PUB+10");
    Press("btnGO");
    Press("btnGO");
    Press("btnGO");
    EXPECT_FALSE(useColors);
    EXPECT_EQ(P_UB, 10);
    EXPECT_EQ(LabelText("P_UB_Txt"), "10");
}

}  // namespace
