#pragma once

// The run button "btnGO" and the resume button "btnPause".
//
//   state     runSimulation  "btnGO"     "btnPause"
//   idle      false          "Run"       hidden
//   running   true           "Pause"     hidden
//   paused    false          "Restart"   shown, "Resume"
//
//   from     click      callback      to
//   idle     "Run"      SimOnOff      running, new beads, pan reset
//   running  "Pause"    SimOnOff      paused, beads kept
//   paused   "Resume"   PauseUnpause  running, same beads and pan
//   paused   "Restart"  SimOnOff      running, new beads, pan reset
void SimOnOff();
void PauseUnpause();
