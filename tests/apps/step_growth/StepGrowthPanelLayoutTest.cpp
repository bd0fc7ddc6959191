// The step-growth panel as BuildPanel leaves it: every button and every
// label, in creation order, with its text, ID, geometry and callback, and
// none of the chain-growth program's own controls.
#include "apps/step_growth/StepGrowthCallbacks.hpp"
#include "frame/ApplicationGlobals.hpp"
#include "frame/CommonCallbacks.hpp"
#include "tests/apps/PanelTestSupport.hpp"

namespace {

// Compares the panel's buttons and labels with lists of expected rows, then looks up IDs that must
// be absent. The order of the rows matters, as they stand in creation order.
class StepGrowthPanel : public PanelTest {};

TEST_F(StepGrowthPanel, ButtonsInCreationOrder) {
    // Each button row sits 20 below its label: 30, 80 and 130 against 10, 60 and 110.
    ExpectButtons({
        RunButtonRows(),
        ParameterButtonRows("B", 30, Decrease_N_Beads_10, Decrease_N_Beads_1, Increase_N_Beads_1, Increase_N_Beads_10),
        ParameterButtonRows("PUB", 80, Decrease_PUB_10, Decrease_PUB_1, Increase_PUB_1, Increase_PUB_10),
        StepsPerFrameRows(130),
        {FittedToggleRow("Toggle Colors", "ColorToggle", ToggleColors)},
    });
    ExpectFittedToCaption("ColorToggle");
}

TEST_F(StepGrowthPanel, LabelsInCreationOrder) {
    // The statistics still read a plain 0 here; a refresh would write them with six decimals.
    ExpectLabels({
        ParameterLabelRows("Number of beads:", "NumBeadsTxt_static", "300", "N_Beads_Txt", 10),
        ParameterLabelRows("Unbonding Probability:", "P_UB_static", "0", "P_UB_Txt", 60),
        ParameterLabelRows("Physics steps per frame:", "PhysFreqTxt_static", "250", "PhysFreq_Txt", 110),
        {CaptionRow("Conversion: 0", "Conversion", 160), CaptionRow("M_n: 0", "AvgChain", 190)},
        {InitErrorRow()},
    });
}

TEST_F(StepGrowthPanel, HasNoInitiatorEnergyOrAngleControls) {
    // The lookup gives null for an unknown ID, which is how absence is shown; the streamed ID
    // tells which control turned up.
    for (const char* ID : {"I-10", "I-1", "I+1", "I+10", "PB-10", "PB-1", "PB+1", "PB+10", "AngleToggle"})
        EXPECT_EQ(controls.GetButtonFromID(ID), nullptr) << ID;
    for (const char* ID :
         {"NumInitsTxt_static", "N_Initiators_Txt", "P_B_static", "P_B_Txt", "LongestChain", "ShortestChain"})
        EXPECT_EQ(controls.GetTextFromID(ID), nullptr) << ID;
}

}  // namespace
