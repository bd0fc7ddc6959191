#pragma once

#include <string>

#include "web/PageControls.hpp"

// The panel's parts that both programs share, as on the desktop: the run
// buttons and their state machine, the rows of a value with its +/- buttons,
// the bead-count and steps-per-frame rows, and the hidden warning label.
//
//   state    runSimulation  "btnGO"     "btnPause"
//   idle     false          "Run"       hidden
//   running  true           "Pause"     hidden
//   paused   false          "Restart"   shown, "Resume"
void SimOnOff();      // start, pause or restart
void PauseUnpause();  // resume

void AddRunButtons();
void AddParameterRow(double top, const std::string& caption, const std::string& captionID,
                     const std::string& valueID, int value, const std::string& idPrefix, PageCallback decrease10,
                     PageCallback decrease1, PageCallback increase1, PageCallback increase10);
void AddBeadCountRow();
void AddStepsPerFrameRow(double top);
void AddWarningLabel();
void SetValueLabel(const std::string& ID, int value);

// value - step, but not below 0; value + step, but not above limit.
int LowerBy(int value, int step);
int RaiseBy(int value, int step, int limit);
