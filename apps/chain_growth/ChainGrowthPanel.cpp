// The chain-growth panel and the hooks it gives the shared frame.
#include <algorithm>
#include <string>

#include "apps/chain_growth/ChainGrowthCallbacks.hpp"
#include "apps/chain_growth/ChainGrowthGlobals.hpp"
#include "apps/chain_growth/ChainGrowthProgram.hpp"
#include "frame/ApplicationGlobals.hpp"
#include "frame/PanelRows.hpp"

// The hooks, reached from outside only through chainGrowthProgram below.
namespace chain_growth {

sf::Color BeadColor(const Bead& bead);  // ChainGrowthBeadColor.cpp
void ApplyReactionSettings();

void BuildPanel() {
    AddRunButtons();
    AddBeadCountRow();
    AddParameterRow(60, "Number of initiators:", "NumInitsTxt_static", "N_Initiators_Txt", N_Initiators, "I",
                    Decrease_N_Initiators_10, Decrease_N_Initiators_1, Increase_N_Initiators_1,
                    Increase_N_Initiators_10);
    AddParameterRow(110, "Initiation energy:", "P_B_static", "P_B_Txt", P_B, "PB", Decrease_PB_10, Decrease_PB_1,
                    Increase_PB_1, Increase_PB_10);
    AddParameterRow(160, "Termination frequency:", "P_UB_static", "P_UB_Txt", P_UB, "PUB", Decrease_PUB_10,
                    Decrease_PUB_1, Increase_PUB_1, Increase_PUB_10);
    AddStepsPerFrameRow(210);
    controls.AddText(10, 260, 15, "Longest: 0", "LongestChain");
    controls.AddText(10, 290, 15, "Shortest: 0", "ShortestChain");
    controls.AddText(10, 320, 15, "Conversion: 0", "Conversion");
    controls.AddText(10, 350, 15, "M_n: 0", "AvgChain");
    controls.AddButton(100, WindowY - 115, 30, ToggleAngles, "Toggle Angles", "AngleToggle");
    AddWarningLabel();
}

void RefreshPanel() {
    // Lowering the bead count lowers the initiator count with it, so the panel
    // never shows, and a start never asks for, more initiators than beads.
    N_Initiators = std::min(N_Initiators, N_Beads);
    SetValueLabel("N_Beads_Txt", N_Beads);
    SetValueLabel("N_Initiators_Txt", N_Initiators);
    SetValueLabel("PhysFreq_Txt", stepsPerFrame);
    SetValueLabel("P_B_Txt", P_B);
    SetValueLabel("P_UB_Txt", P_UB);
    ApplyReactionSettings();
}

void RefreshStatistics() {
    controls.GetTextFromID("LongestChain")->SetText("Longest: " + std::to_string(World.LongestChain()));
    controls.GetTextFromID("ShortestChain")->SetText("Shortest: " + std::to_string(World.ShortestChain()));
    controls.GetTextFromID("AvgChain")->SetText("M_n: " + std::to_string(World.M_n()));
    controls.GetTextFromID("Conversion")->SetText("Conversion: " + std::to_string(World.Conversion()));
}

void StartWorld() { World.Initialize(N_Beads, N_Initiators); }

void ApplyReactionSettings() {
    // The termination frequency is per ten thousand.
    World.SetProbabilities(static_cast<float>(P_B), static_cast<float>(P_UB / 10000.0));
}

}  // namespace chain_growth

// One hook a line, in the order of the record.
// clang-format off
const Program chainGrowthProgram = {"TAVIR Chain Growth",
                                   chain_growth::BuildPanel,
                                   chain_growth::RefreshPanel,
                                   chain_growth::RefreshStatistics,
                                   chain_growth::StartWorld,
                                   chain_growth::ApplyReactionSettings,
                                   chain_growth::BeadColor};
// clang-format on
