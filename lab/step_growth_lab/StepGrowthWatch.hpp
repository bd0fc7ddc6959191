#pragma once

#include "WatchModel.hpp"

// The live view of step_growth_lab: its title, the program's bead fill and its
// well-mixed counterpart.
extern const WatchModel stepGrowthWatch;
