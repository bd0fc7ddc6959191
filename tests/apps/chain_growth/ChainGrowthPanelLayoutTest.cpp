// The chain-growth panel as BuildPanel leaves it: every button and every
// label, in creation order, with its text, ID, geometry and callback.
#include "ChainGrowthCallbacks.hpp"
#include "CommonCallbacks.hpp"
#include "PanelTestSupport.hpp"
#include "RunControls.hpp"

namespace {

class ChainGrowthPanel : public PanelTest {};

TEST_F(ChainGrowthPanel, ButtonsInCreationOrder) {
    // The one fitted button is centred on (100, 485), its width fitted to the
    // caption: the drawn box is the caption's ink and 2 pixels on each side.
    const double fitted = ButtonWithID("AngleToggle").width;
    ExpectButtons({
        {"Run", "btnGO", 40, 550, 120, 30, SimOnOff, true},
        {"Resume", "btnPause", 40, 510, 120, 30, PauseUnpause, false},
        {"-10", "B-10", 10, 30, 28, 20, Decrease_N_Beads_10, true},
        {"-1", "B-1", 40, 30, 20, 20, Decrease_N_Beads_1, true},
        {"+1", "B+1", 140, 30, 20, 20, Increase_N_Beads_1, true},
        {"+10", "B+10", 162, 30, 28, 20, Increase_N_Beads_10, true},
        {"-10", "I-10", 10, 80, 28, 20, Decrease_N_Initiators_10, true},
        {"-1", "I-1", 40, 80, 20, 20, Decrease_N_Initiators_1, true},
        {"+1", "I+1", 140, 80, 20, 20, Increase_N_Initiators_1, true},
        {"+10", "I+10", 162, 80, 28, 20, Increase_N_Initiators_10, true},
        {"-10", "PB-10", 10, 130, 28, 20, Decrease_PB_10, true},
        {"-1", "PB-1", 40, 130, 20, 20, Decrease_PB_1, true},
        {"+1", "PB+1", 140, 130, 20, 20, Increase_PB_1, true},
        {"+10", "PB+10", 162, 130, 28, 20, Increase_PB_10, true},
        {"-10", "PUB-10", 10, 180, 28, 20, Decrease_PUB_10, true},
        {"-1", "PUB-1", 40, 180, 20, 20, Decrease_PUB_1, true},
        {"+1", "PUB+1", 140, 180, 20, 20, Increase_PUB_1, true},
        {"+10", "PUB+10", 162, 180, 28, 20, Increase_PUB_10, true},
        {"-10", "P-1", 10, 230, 28, 20, Decrease_SPF_1, true},
        {"+10", "P+1", 162, 230, 28, 20, Increase_SPF_1, true},
        {"Toggle Angles", "AngleToggle", 100 - fitted / 2, 470, fitted, 30, ToggleAngles, true},
    });
    EXPECT_GT(fitted, 4);
    EXPECT_NEAR(DrawnWidthBesideCaption("AngleToggle"), 4, 1);
}

TEST_F(ChainGrowthPanel, LabelsInCreationOrder) {
    const sf::Color black = sf::Color::Black;
    ExpectLabels({
        {"Number of beads:", "NumBeadsTxt_static", 10, 10, 15, true, black},
        {"300", "N_Beads_Txt", 75, 30, 20, true, black},
        {"Number of initiators:", "NumInitsTxt_static", 10, 60, 15, true, black},
        {"5", "N_Initiators_Txt", 75, 80, 20, true, black},
        {"Initiation energy:", "P_B_static", 10, 110, 15, true, black},
        {"50", "P_B_Txt", 75, 130, 20, true, black},
        {"Termination frequency:", "P_UB_static", 10, 160, 15, true, black},
        {"0", "P_UB_Txt", 75, 180, 20, true, black},
        {"Physics steps per frame:", "PhysFreqTxt_static", 10, 210, 15, true, black},
        {"250", "PhysFreq_Txt", 75, 230, 20, true, black},
        {"Longest: 0", "LongestChain", 10, 260, 15, true, black},
        {"Shortest: 0", "ShortestChain", 10, 290, 15, true, black},
        {"Conversion: 0", "Conversion", 10, 320, 15, true, black},
        {"M_n: 0", "AvgChain", 10, 350, 15, true, black},
        {"Cannot Initialize", "InitErrorString", 300, 275, 50, false, sf::Color::Red},
    });
}

}  // namespace
