/*
 * Builds the panel's shared rows and holds the callbacks behind them. A callback changes only the
 * fields of the page state and the controls' captions or visibility; the number labels follow when
 * the program's refresh calls SetValueLabel. The run buttons share the runSimulation switch, and
 * their captions tell a pause from an idle page.
 */
#include "web/PagePanel.hpp"

#include <algorithm>

#include "web/PageProgram.hpp"
#include "web/PageState.hpp"

namespace {

// Restores the position and width AddRunButtons gave the button, so a new caption does not move
// it.
void SetRunCaption(PageButton* go, const char* caption) {
    go->caption = caption;
    go->left = 40;
    go->width = 120;
}

void Decrease_N_Beads_10() { page.N_Beads = LowerBy(page.N_Beads, 10); }
void Decrease_N_Beads_1() { page.N_Beads = LowerBy(page.N_Beads, 1); }
void Increase_N_Beads_1() { page.N_Beads = RaiseBy(page.N_Beads, 1, pageMaxBeads); }
void Increase_N_Beads_10() { page.N_Beads = RaiseBy(page.N_Beads, 10, pageMaxBeads); }
// The steps-per-frame row has only its +-10 buttons.
void Decrease_SPF_1() { page.stepsPerFrame = LowerBy(page.stepsPerFrame, 10); }
void Increase_SPF_1() { page.stepsPerFrame += 10; }

}  // namespace

// Lowering 5 by 10 gives 0, and raising 295 by 10 with limit 300 gives 300, so a step that
// overshoots lands on the bound.
int LowerBy(int value, int step) { return std::max(value - step, 0); }
int RaiseBy(int value, int step, int limit) { return std::min(value + step, limit); }

// Flips the switch first, then acts on the new value. From idle or paused it places a new world,
// so "Restart" discards the paused run; from running it only pauses and offers "Resume".
void SimOnOff() {
    page.runSimulation = !page.runSimulation;
    PageButton* go = pageControls.Button("btnGO");
    PageButton* resume = pageControls.Button("btnPause");
    if (page.runSimulation) {
        pageProgram.StartWorld();
        page.stepsSinceStart = 0;
        pageControls.Label("InitErrorString")->visible = false;
        // The settings are applied after the beads are placed, so each start runs with the panel's
        // current values. The schedule's stepCount is not cleared here, unlike stepsSinceStart.
        pageProgram.ApplyReactionSettings();
        SetRunCaption(go, "Pause");
        resume->visible = false;
        page.shiftX = 0;
        page.shiftY = 0;
    } else {
        SetRunCaption(go, "Restart");
        resume->visible = true;
    }
}

// Continues the paused world without placing beads or clearing counters, which is the difference
// from a restart. Its button is visible only while paused, so a press here turns the run on.
void PauseUnpause() {
    page.runSimulation = !page.runSimulation;
    if (!page.runSimulation) return;
    pageControls.Button("btnPause")->visible = false;
    SetRunCaption(pageControls.Button("btnGO"), "Pause");
}

void AddParameterRow(double top, const std::string& caption, const std::string& captionID,
                     const std::string& valueID, int value, const std::string& idPrefix, PageCallback decrease10,
                     PageCallback decrease1, PageCallback increase1, PageCallback increase10) {
    const double row = top + 20;
    pageControls.AddText(10, top, 15, caption, captionID);
    pageControls.AddButton(10, row, 28, 20, decrease10, "-10", idPrefix + "-10");
    // A null callback leaves out the single-step button, while the two outer buttons are added
    // regardless.
    if (decrease1) pageControls.AddButton(40, row, 20, 20, decrease1, "-1", idPrefix + "-1");
    pageControls.AddText(75, row, 20, std::to_string(value), valueID);
    if (increase1) pageControls.AddButton(140, row, 20, 20, increase1, "+1", idPrefix + "+1");
    pageControls.AddButton(162, row, 28, 20, increase10, "+10", idPrefix + "+10");
}

void AddRunButtons() {
    pageControls.AddButton(40, pageWindowY - 50, 120, 30, SimOnOff, "Run", "btnGO");
    pageControls.AddButton(40, pageWindowY - 90, 120, 30, PauseUnpause, "Resume", "btnPause").visible = false;
}

void AddBeadCountRow() {
    AddParameterRow(10, "Number of beads:", "NumBeadsTxt_static", "N_Beads_Txt", page.N_Beads, "B",
                    Decrease_N_Beads_10, Decrease_N_Beads_1, Increase_N_Beads_1, Increase_N_Beads_10);
}

// Built by hand because the IDs "P-1" and "P+1" belong to buttons that step by 10; AddParameterRow
// would tie those IDs to the single steps.
void AddStepsPerFrameRow(double top) {
    const double row = top + 20;
    pageControls.AddText(10, top, 15, "Physics steps per frame:", "PhysFreqTxt_static");
    pageControls.AddButton(10, row, 28, 20, Decrease_SPF_1, "-10", "P-1");
    pageControls.AddText(75, row, 20, std::to_string(page.stepsPerFrame), "PhysFreq_Txt");
    pageControls.AddButton(162, row, 28, 20, Increase_SPF_1, "+10", "P+1");
}

void AddWarningLabel() {
    // Centres a 200 x 50 area in the window, which puts the text at (300, 275).
    PageLabel& warning = pageControls.AddText((pageWindowX - 200) * 0.5, (pageWindowY - 50) * 0.5, 50,
                                              "Cannot Initialize", "InitErrorString");
    warning.visible = false;
    warning.color = 0xff0000;
}

// The label must have been added already, since Label returns null for an unknown ID.
void SetValueLabel(const std::string& ID, int value) { pageControls.Label(ID)->text = std::to_string(value); }
