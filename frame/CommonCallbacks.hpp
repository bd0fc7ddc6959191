#pragma once

// Callbacks that both programs bind to the same buttons with the same limits.
void Decrease_N_Beads_10();
void Decrease_N_Beads_1();
void Increase_N_Beads_1();
void Increase_N_Beads_10();
void Decrease_SPF_1();  // by 10: the steps-per-frame row has only +-10 buttons
void Increase_SPF_1();

// value - step, but not below 0.
int LowerBy(int value, int step);
// value + step, but not above limit.
int RaiseBy(int value, int step, int limit);
