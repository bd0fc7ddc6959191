// The step-growth panel and the hooks it gives the shared frame.
#include <string>

#include "apps/step_growth/StepGrowthCallbacks.hpp"
#include "apps/step_growth/StepGrowthProgram.hpp"
#include "frame/ApplicationGlobals.hpp"
#include "frame/PanelRows.hpp"

// The hooks, reached from outside only through stepGrowthProgram below.
namespace step_growth {

sf::Color BeadColor(const Bead& bead);  // StepGrowthBeadColor.cpp
void ApplyReactionSettings();

void BuildPanel() {
    AddRunButtons();
    AddBeadCountRow();
    AddParameterRow(60, "Unbonding Probability:", "P_UB_static", "P_UB_Txt", P_UB, "PUB", Decrease_PUB_10,
                    Decrease_PUB_1, Increase_PUB_1, Increase_PUB_10);
    AddStepsPerFrameRow(110);
    controls.AddText(10, 160, 15, "Conversion: 0", "Conversion");
    controls.AddText(10, 190, 15, "M_n: 0", "AvgChain");
    controls.AddButton(100, WindowY - 115, 30, ToggleColors, "Toggle Colors", "ColorToggle");
    AddWarningLabel();
}

void RefreshPanel() {
    SetValueLabel("N_Beads_Txt", N_Beads);
    SetValueLabel("PhysFreq_Txt", stepsPerFrame);
    SetValueLabel("P_UB_Txt", P_UB);
    ApplyReactionSettings();
}

void RefreshStatistics() {
    const int molecules = World.NMolecules();  // also renumbers chainID by molecule
    // p in single precision, and M_n in double from that float p.
    const float p = static_cast<float>(World.nBeads - molecules) / static_cast<float>(World.nBeads);
    controls.GetTextFromID("Conversion")->SetText("Conversion: " + std::to_string(p));
    const double M_n = 1.0 / (1.0 - static_cast<double>(p));
    controls.GetTextFromID("AvgChain")->SetText("M_n: " + std::to_string(M_n));
}

void StartWorld() { World.Initialize(N_Beads); }

// The unbonding setting is passed unscaled.
void ApplyReactionSettings() { World.SetProbabilities(static_cast<float>(P_B), static_cast<float>(P_UB)); }

}  // namespace step_growth

// One hook a line, in the order of the record.
// clang-format off
const Program stepGrowthProgram = {"TAVIR Step Growth",
                                  step_growth::BuildPanel,
                                  step_growth::RefreshPanel,
                                  step_growth::RefreshStatistics,
                                  step_growth::StartWorld,
                                  step_growth::ApplyReactionSettings,
                                  step_growth::BeadColor};
// clang-format on
