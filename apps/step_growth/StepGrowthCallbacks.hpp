#pragma once

// The step-growth program's own button callbacks; the bead-count,
// steps-per-frame and run callbacks are shared (CommonCallbacks.hpp,
// RunControls.hpp).
void Decrease_PUB_10();
void Decrease_PUB_1();
void Increase_PUB_1();  // not above 100
void Increase_PUB_10();
void ToggleColors();

constexpr int maxUnbondingSetting = 100;
