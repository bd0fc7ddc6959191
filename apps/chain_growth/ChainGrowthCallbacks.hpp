#pragma once

// The chain-growth program's own button callbacks; the bead-count,
// steps-per-frame and run callbacks are shared (CommonCallbacks.hpp,
// RunControls.hpp).
void Decrease_N_Initiators_10();
void Decrease_N_Initiators_1();
void Increase_N_Initiators_1();  // not above N_Beads
void Increase_N_Initiators_10();
void Decrease_PB_10();
void Decrease_PB_1();
void Increase_PB_1();  // no upper limit
void Increase_PB_10();
void Decrease_PUB_10();
void Decrease_PUB_1();
void Increase_PUB_1();  // no upper limit
void Increase_PUB_10();
void ToggleAngles();
