// The chain-growth panel as BuildPanel leaves it: every button and every
// label, in creation order, with its text, ID, geometry and callback.
#include "apps/chain_growth/ChainGrowthCallbacks.hpp"
#include "frame/CommonCallbacks.hpp"
#include "tests/apps/PanelTestSupport.hpp"

namespace {

class ChainGrowthPanel : public PanelTest {};

TEST_F(ChainGrowthPanel, ButtonsInCreationOrder) {
    // The groups add up to 2 + 4 * 4 + 2 + 1 = 21 buttons, and their order matters because rows
    // are matched by index. A button added to the panel needs its row at the same place here.
    ExpectButtons({
        RunButtonRows(),
        ParameterButtonRows("B", 30, Decrease_N_Beads_10, Decrease_N_Beads_1, Increase_N_Beads_1, Increase_N_Beads_10),
        ParameterButtonRows("I", 80, Decrease_N_Initiators_10, Decrease_N_Initiators_1, Increase_N_Initiators_1,
                            Increase_N_Initiators_10),
        ParameterButtonRows("PB", 130, Decrease_PB_10, Decrease_PB_1, Increase_PB_1, Increase_PB_10),
        ParameterButtonRows("PUB", 180, Decrease_PUB_10, Decrease_PUB_1, Increase_PUB_1, Increase_PUB_10),
        StepsPerFrameRows(230),
        {FittedToggleRow("Toggle Angles", "AngleToggle", ToggleAngles)},
    });
    // Needed besides the row above, which takes its width from the button itself.
    ExpectFittedToCaption("AngleToggle");
}

TEST_F(ChainGrowthPanel, LabelsInCreationOrder) {
    // 5 * 2 + 4 + 1 = 15 labels. A value sits 20 below its caption, level with its buttons: the
    // bead caption is at 10, its value at 30 and the "B" buttons at 30.
    ExpectLabels({
        ParameterLabelRows("Number of beads:", "NumBeadsTxt_static", "300", "N_Beads_Txt", 10),
        ParameterLabelRows("Number of initiators:", "NumInitsTxt_static", "5", "N_Initiators_Txt", 60),
        ParameterLabelRows("Initiation energy:", "P_B_static", "50", "P_B_Txt", 110),
        ParameterLabelRows("Termination frequency:", "P_UB_static", "0", "P_UB_Txt", 160),
        ParameterLabelRows("Physics steps per frame:", "PhysFreqTxt_static", "250", "PhysFreq_Txt", 210),
        {CaptionRow("Longest: 0", "LongestChain", 260), CaptionRow("Shortest: 0", "ShortestChain", 290),
         CaptionRow("Conversion: 0", "Conversion", 320), CaptionRow("M_n: 0", "AvgChain", 350)},
        {InitErrorRow()},
    });
}

}  // namespace
