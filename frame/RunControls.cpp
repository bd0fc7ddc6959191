/*
 * Starts, pauses and resumes the simulation by flipping runSimulation, then brings the two buttons
 * in line with it. The flag is all that the frame loop looks at. Both buttons and the warning
 * label must have been added to the panel before a callback runs.
 */
#include "frame/RunControls.hpp"

#include "frame/ApplicationGlobals.hpp"
#include "frame/ProgramHooks.hpp"

namespace {

// The run button keeps its place and size whatever its caption.
void SetRunCaption(Button* go, const char* caption) {
    go->caption = caption;
    // The same left edge and width as in AddRunButtons, so a change of layout has to be made in
    // both places.
    go->left = 40;
    go->width = 120;
}

}  // namespace

void SimOnOff() {
    runSimulation = !runSimulation;
    Button* go = controls.GetButtonFromID("btnGO");
    Button* resume = controls.GetButtonFromID("btnPause");
    if (runSimulation) {
        program.StartWorld();
        controls.GetTextFromID("InitErrorString")->SetVisibility(false);
        program.ApplyReactionSettings();
        SetRunCaption(go, "Pause");
        resume->SetVisibility(false);
        shiftX = 0;
        shiftY = 0;
    } else {
        SetRunCaption(go, "Restart");
        resume->SetVisibility(true);
    }
}

void PauseUnpause() {
    runSimulation = !runSimulation;
    // A call while running only stops the simulation and leaves the buttons as they were.
    if (!runSimulation) return;
    controls.GetButtonFromID("btnPause")->SetVisibility(false);
    SetRunCaption(controls.GetButtonFromID("btnGO"), "Pause");
}
