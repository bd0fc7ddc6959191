// The step-growth page: its panel, callbacks, statistics and bead fill, as
// the desktop step_growth has them.
#include "web/StepGrowthPage.hpp"

#include <string>

#include "sim/Bead.hpp"
#include "web/PageColors.hpp"
#include "web/PagePanel.hpp"
#include "web/PageProgram.hpp"
#include "web/PageState.hpp"

bool useColors = true;

namespace {

void Decrease_PUB_10() { page.P_UB = LowerBy(page.P_UB, 10); }
void Decrease_PUB_1() { page.P_UB = LowerBy(page.P_UB, 1); }
void Increase_PUB_1() { page.P_UB = RaiseBy(page.P_UB, 1, maxUnbondingSetting); }
void Increase_PUB_10() { page.P_UB = RaiseBy(page.P_UB, 10, maxUnbondingSetting); }
// The fill is read from this switch whenever the sprites are filled, so a toggle shows without a
// restart, even while paused.
void ToggleColors() { useColors = !useColors; }

// The unbonding setting is passed unscaled.
void ApplyReactionSettings() {
    pageWorld.SetProbabilities(static_cast<float>(page.P_B), static_cast<float>(page.P_UB));
}

// Creates every label that RefreshPanel and RefreshStatistics look up by ID, so it has to run
// before either of them.
void BuildPanel() {
    AddRunButtons();
    AddBeadCountRow();
    AddParameterRow(60, "Unbonding Probability:", "P_UB_static", "P_UB_Txt", page.P_UB, "PUB", Decrease_PUB_10,
                    Decrease_PUB_1, Increase_PUB_1, Increase_PUB_10);
    AddStepsPerFrameRow(110);
    pageControls.AddText(10, 160, 15, "Conversion: 0", "Conversion");
    pageControls.AddText(10, 190, 15, "M_n: 0", "AvgChain");
    pageControls.AddFittedButton(100, pageWindowY - 115, 30, ToggleColors, "Toggle Colors", "ColorToggle");
    AddWarningLabel();
}

// Copies the values a press may have changed into their labels and hands the reaction settings to
// the world. A new unbonding setting therefore acts on a run in progress, whereas a new bead count
// waits for the next StartWorld.
void RefreshPanel() {
    SetValueLabel("N_Beads_Txt", page.N_Beads);
    SetValueLabel("PhysFreq_Txt", page.stepsPerFrame);
    SetValueLabel("P_UB_Txt", page.P_UB);
    ApplyReactionSettings();
}

void RefreshStatistics() {
    // The renumbering also feeds BeadFill, so molecule colours are brought up to date here, at the
    // frame's first reaction pass.
    const int molecules = pageWorld.NMolecules();  // also renumbers chainID by molecule
    // p in single precision, and M_n in double from that float p.
    const float p = static_cast<float>(pageWorld.nBeads - molecules) / static_cast<float>(pageWorld.nBeads);
    pageControls.Label("Conversion")->text = "Conversion: " + std::to_string(p);
    // With 300 beads in 100 molecules, p is 200 / 300 and M_n is 3, the mean number of beads per
    // molecule. Fully joined into one molecule, p is 299 / 300 and M_n is about 300.
    const double M_n = 1.0 / (1.0 - static_cast<double>(p));
    pageControls.Label("AvgChain")->text = "M_n: " + std::to_string(M_n);
}

void StartWorld() { pageWorld.Initialize(page.N_Beads); }

std::uint32_t BeadFill(const Bead& bead) { return StepGrowthFill(bead, useColors); }

void ResetOwnSettings() { useColors = true; }

// Works on the world it is given and leaves the page's own alone. The values 50 and 0 repeat the
// start values of P_B and P_UB in PageState, so what the user has set on the panel does not affect
// the speed figures; keep the two places in step.
void StartDefaultWorld(Simulation& world, int beads) {
    world.Initialize(beads);
    world.SetProbabilities(50.0f, 0.0f);
}

}  // namespace

// clang-format off
const PageProgram pageProgram = {"TAVIR Step Growth",
                                 BuildPanel,
                                 RefreshPanel,
                                 RefreshStatistics,
                                 StartWorld,
                                 ApplyReactionSettings,
                                 BeadFill,
                                 ResetOwnSettings,
                                 StartDefaultWorld};
// clang-format on
