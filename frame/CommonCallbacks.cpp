/*
 * Changes the shared bead count and steps per frame by fixed amounts. Only the variables change
 * here; no label is rewritten.
 */
#include "frame/CommonCallbacks.hpp"

#include <algorithm>

#include "frame/ApplicationGlobals.hpp"

// With value 5 and step 10 the result is 0, not -5.
int LowerBy(int value, int step) { return std::max(value - step, 0); }
// With value 295, step 10 and limit 300 the result is 300.
int RaiseBy(int value, int step, int limit) { return std::min(value + step, limit); }

void Decrease_N_Beads_10() { N_Beads = LowerBy(N_Beads, 10); }
void Decrease_N_Beads_1() { N_Beads = LowerBy(N_Beads, 1); }
void Increase_N_Beads_1() { N_Beads = RaiseBy(N_Beads, 1, maxBeads); }
void Increase_N_Beads_10() { N_Beads = RaiseBy(N_Beads, 10, maxBeads); }
void Decrease_SPF_1() { stepsPerFrame = LowerBy(stepsPerFrame, 10); }
void Increase_SPF_1() { stepsPerFrame += 10; }
