/*
 * Builds the shared parts of the panel by registering buttons and labels in controls, each under a
 * string ID. A value label takes the number current at building time and does not follow the
 * variable; SetValueLabel has to write later changes into it. The run buttons' callbacks look up
 * "btnGO", "btnPause" and "InitErrorString" by these IDs, so the IDs must match there.
 */
#include "frame/PanelRows.hpp"

#include "frame/ApplicationGlobals.hpp"
#include "frame/CommonCallbacks.hpp"
#include "frame/RunControls.hpp"

void AddParameterRow(double top, const std::string& caption, const std::string& captionID, const std::string& valueID,
                     int value, const std::string& idPrefix, ButtonCallback decrease10, ButtonCallback decrease1,
                     ButtonCallback increase1, ButtonCallback increase10) {
    const double row = top + 20;
    controls.AddText(10, top, 15, caption, captionID);
    controls.AddButton(10, row, 28, 20, decrease10, "-10", idPrefix + "-10");
    // A null callback leaves out this button and its place stays empty; the same holds for "+1",
    // while the two buttons for 10 are added regardless.
    if (decrease1) controls.AddButton(40, row, 20, 20, decrease1, "-1", idPrefix + "-1");
    controls.AddText(75, row, 20, std::to_string(value), valueID);
    if (increase1) controls.AddButton(140, row, 20, 20, increase1, "+1", idPrefix + "+1");
    controls.AddButton(162, row, 28, 20, increase10, "+10", idPrefix + "+10");
}

void AddRunButtons() {
    controls.AddButton(40, WindowY - 50, 120, 30, SimOnOff, "Run", "btnGO");
    // Sits 40 pixels above the run button, at y 510 against 550, and stays hidden until a run is
    // paused.
    controls.AddButton(40, WindowY - 90, 120, 30, PauseUnpause, "Resume", "btnPause")->SetVisibility(false);
}

void AddBeadCountRow() {
    AddParameterRow(10, "Number of beads:", "NumBeadsTxt_static", "N_Beads_Txt", N_Beads, "B", Decrease_N_Beads_10,
                    Decrease_N_Beads_1, Increase_N_Beads_1, Increase_N_Beads_10);
}

void AddStepsPerFrameRow(double top) {
    const double row = top + 20;
    controls.AddText(10, top, 15, "Physics steps per frame:", "PhysFreqTxt_static");
    // The IDs end in 1 although the buttons move the value by 10; AddParameterRow with the prefix
    // "P" would make them "P-10" and "P+10".
    controls.AddButton(10, row, 28, 20, Decrease_SPF_1, "-10", "P-1");
    controls.AddText(75, row, 20, std::to_string(stepsPerFrame), "PhysFreq_Txt");
    controls.AddButton(162, row, 28, 20, Increase_SPF_1, "+10", "P+1");
}

void AddWarningLabel() {
    // In an 800 x 600 window this places the text at (300, 275).
    TextObject* warning =
        controls.AddText((WindowX - 200) * 0.5, (WindowY - 50) * 0.5, 50, "Cannot Initialize", "InitErrorString");
    warning->SetVisibility(false);
    warning->SetColor(sf::Color::Red);
}

// The ID must be that of a label already added to the panel.
void SetValueLabel(const std::string& ID, int value) { controls.GetTextFromID(ID)->SetText(std::to_string(value)); }
