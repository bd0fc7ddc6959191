#pragma once

// The step-growth page's own setting, beside the shared ones of PageState.
extern bool useColors;  // inner beads coloured by molecule; starts true
// The unbonding setting's upper limit: a chance of 1 at 100.
inline constexpr int maxUnbondingSetting = 100;
