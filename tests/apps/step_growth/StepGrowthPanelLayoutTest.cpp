// The step-growth panel as BuildPanel leaves it: every button and every
// label, in creation order, with its text, ID, geometry and callback, and
// none of the chain-growth program's own controls.
#include "ApplicationGlobals.hpp"
#include "CommonCallbacks.hpp"
#include "PanelTestSupport.hpp"
#include "RunControls.hpp"
#include "StepGrowthCallbacks.hpp"

namespace {

class StepGrowthPanel : public PanelTest {};

TEST_F(StepGrowthPanel, ButtonsInCreationOrder) {
    // The one fitted button is centred on (100, 485), its width fitted to the
    // caption: the drawn box is the caption's ink and 2 pixels on each side.
    const double fitted = ButtonWithID("ColorToggle").width;
    ExpectButtons({
        {"Run", "btnGO", 40, 550, 120, 30, SimOnOff, true},
        {"Resume", "btnPause", 40, 510, 120, 30, PauseUnpause, false},
        {"-10", "B-10", 10, 30, 28, 20, Decrease_N_Beads_10, true},
        {"-1", "B-1", 40, 30, 20, 20, Decrease_N_Beads_1, true},
        {"+1", "B+1", 140, 30, 20, 20, Increase_N_Beads_1, true},
        {"+10", "B+10", 162, 30, 28, 20, Increase_N_Beads_10, true},
        {"-10", "PUB-10", 10, 80, 28, 20, Decrease_PUB_10, true},
        {"-1", "PUB-1", 40, 80, 20, 20, Decrease_PUB_1, true},
        {"+1", "PUB+1", 140, 80, 20, 20, Increase_PUB_1, true},
        {"+10", "PUB+10", 162, 80, 28, 20, Increase_PUB_10, true},
        {"-10", "P-1", 10, 130, 28, 20, Decrease_SPF_1, true},
        {"+10", "P+1", 162, 130, 28, 20, Increase_SPF_1, true},
        {"Toggle Colors", "ColorToggle", 100 - fitted / 2, 470, fitted, 30, ToggleColors, true},
    });
    EXPECT_GT(fitted, 4);
    EXPECT_NEAR(DrawnWidthBesideCaption("ColorToggle"), 4, 1);
}

TEST_F(StepGrowthPanel, LabelsInCreationOrder) {
    const sf::Color black = sf::Color::Black;
    ExpectLabels({
        {"Number of beads:", "NumBeadsTxt_static", 10, 10, 15, true, black},
        {"300", "N_Beads_Txt", 75, 30, 20, true, black},
        {"Unbonding Probability:", "P_UB_static", 10, 60, 15, true, black},
        {"0", "P_UB_Txt", 75, 80, 20, true, black},
        {"Physics steps per frame:", "PhysFreqTxt_static", 10, 110, 15, true, black},
        {"250", "PhysFreq_Txt", 75, 130, 20, true, black},
        {"Conversion: 0", "Conversion", 10, 160, 15, true, black},
        {"M_n: 0", "AvgChain", 10, 190, 15, true, black},
        {"Cannot Initialize", "InitErrorString", 300, 275, 50, false, sf::Color::Red},
    });
}

TEST_F(StepGrowthPanel, HasNoInitiatorEnergyOrAngleControls) {
    for (const char* ID : {"I-10", "I-1", "I+1", "I+10", "PB-10", "PB-1", "PB+1", "PB+10", "AngleToggle"})
        EXPECT_EQ(controls.GetButtonFromID(ID), nullptr) << ID;
    for (const char* ID :
         {"NumInitsTxt_static", "N_Initiators_Txt", "P_B_static", "P_B_Txt", "LongestChain", "ShortestChain"})
        EXPECT_EQ(controls.GetTextFromID(ID), nullptr) << ID;
}

}  // namespace
