// The chain-growth page: its panel, callbacks, statistics and bead fill, as
// the desktop chain_growth has them.
#include "web/ChainGrowthPage.hpp"

#include <algorithm>
#include <string>

#include "web/PageColors.hpp"
#include "web/PagePanel.hpp"
#include "web/PageProgram.hpp"
#include "web/PageState.hpp"

// The same 5 stands in ResetOwnSettings and StartDefaultWorld; change them together.
int N_Initiators = 5;

namespace {

// The callbacks down to Increase_PUB_10 write only a setting. tavir_page_press calls RefreshPanel
// after the callback, and that updates the labels and the world's probabilities.
void Decrease_N_Initiators_10() { N_Initiators = LowerBy(N_Initiators, 10); }
void Decrease_N_Initiators_1() { N_Initiators = LowerBy(N_Initiators, 1); }
// The limit is the bead count at the time of the press; RefreshPanel handles a count that is
// lowered later.
void Increase_N_Initiators_1() { N_Initiators = RaiseBy(N_Initiators, 1, page.N_Beads); }
void Increase_N_Initiators_10() { N_Initiators = RaiseBy(N_Initiators, 10, page.N_Beads); }
void Decrease_PB_10() { page.P_B = LowerBy(page.P_B, 10); }
void Decrease_PB_1() { page.P_B = LowerBy(page.P_B, 1); }
// Unlike the initiator count, the two reaction settings are raised without an upper limit.
void Increase_PB_1() { page.P_B += 1; }
void Increase_PB_10() { page.P_B += 10; }
void Decrease_PUB_10() { page.P_UB = LowerBy(page.P_UB, 10); }
void Decrease_PUB_1() { page.P_UB = LowerBy(page.P_UB, 1); }
void Increase_PUB_1() { page.P_UB += 1; }
void Increase_PUB_10() { page.P_UB += 10; }
// Acts on the world directly, so a run in progress changes at once.
void ToggleAngles() { pageWorld.ignoreAngles = !pageWorld.ignoreAngles; }

// A termination frequency of 25 becomes 0.0025, while the initiation energy is passed on unscaled.
// Dividing by 10000.0 keeps the fraction that a whole-number division would drop.
void ApplyReactionSettings() {
    // The termination frequency is per ten thousand.
    pageWorld.SetProbabilities(static_cast<float>(page.P_B), static_cast<float>(page.P_UB / 10000.0));
}

// The IDs given here tie the panel together: RefreshPanel and RefreshStatistics find their labels
// by them, so an ID must be renamed in both places.
void BuildPanel() {
    AddRunButtons();
    AddBeadCountRow();
    AddParameterRow(60, "Number of initiators:", "NumInitsTxt_static", "N_Initiators_Txt", N_Initiators, "I",
                    Decrease_N_Initiators_10, Decrease_N_Initiators_1, Increase_N_Initiators_1,
                    Increase_N_Initiators_10);
    AddParameterRow(110, "Initiation energy:", "P_B_static", "P_B_Txt", page.P_B, "PB", Decrease_PB_10,
                    Decrease_PB_1, Increase_PB_1, Increase_PB_10);
    AddParameterRow(160, "Termination frequency:", "P_UB_static", "P_UB_Txt", page.P_UB, "PUB", Decrease_PUB_10,
                    Decrease_PUB_1, Increase_PUB_1, Increase_PUB_10);
    AddStepsPerFrameRow(210);
    pageControls.AddText(10, 260, 15, "Longest: 0", "LongestChain");
    pageControls.AddText(10, 290, 15, "Shortest: 0", "ShortestChain");
    pageControls.AddText(10, 320, 15, "Conversion: 0", "Conversion");
    pageControls.AddText(10, 350, 15, "M_n: 0", "AvgChain");
    pageControls.AddFittedButton(100, pageWindowY - 115, 30, ToggleAngles, "Toggle Angles", "AngleToggle");
    AddWarningLabel();
}

void RefreshPanel() {
    // As on the desktop: lowering the bead count lowers the initiator count
    // with it, so a start never asks for more initiators than beads.
    N_Initiators = std::min(N_Initiators, page.N_Beads);
    SetValueLabel("N_Beads_Txt", page.N_Beads);
    // Shows the number after the cut above: with 5 initiators, lowering the beads to 3 shows 3.
    // Raising the beads again does not bring the 5 back.
    SetValueLabel("N_Initiators_Txt", N_Initiators);
    SetValueLabel("PhysFreq_Txt", page.stepsPerFrame);
    SetValueLabel("P_B_Txt", page.P_B);
    SetValueLabel("P_UB_Txt", page.P_UB);
    // Runs on every refresh, so a changed energy or frequency reaches the current world without a
    // new start.
    ApplyReactionSettings();
}

// The labels are used without a null check, so BuildPanel must have run before this.
void RefreshStatistics() {
    pageControls.Label("LongestChain")->text = "Longest: " + std::to_string(pageWorld.LongestChain());
    pageControls.Label("ShortestChain")->text = "Shortest: " + std::to_string(pageWorld.ShortestChain());
    pageControls.Label("AvgChain")->text = "M_n: " + std::to_string(pageWorld.M_n());
    pageControls.Label("Conversion")->text = "Conversion: " + std::to_string(pageWorld.Conversion());
}

// The bead and initiator counts are read only here, so changing them on the panel waits for the
// next start.
void StartWorld() { pageWorld.Initialize(page.N_Beads, N_Initiators); }

void ResetOwnSettings() { N_Initiators = 5; }

// Fills the world it is given from fixed values and not from the panel, so a benchmark does not
// depend on what was pressed.
void StartDefaultWorld(Simulation& world, int beads) {
    world.Initialize(beads, 5);
    world.SetProbabilities(50.0f, 0.0f);
}

}  // namespace

// clang-format off
const PageProgram pageProgram = {"TAVIR Chain Growth",
                                 BuildPanel,
                                 RefreshPanel,
                                 RefreshStatistics,
                                 StartWorld,
                                 ApplyReactionSettings,
                                 ChainGrowthFill,
                                 ResetOwnSettings,
                                 StartDefaultWorld};
// clang-format on
