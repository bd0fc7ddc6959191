#pragma once

#include "WatchModel.hpp"

// The live view of step_growth_lab: its title and the program's bead fill.
extern const WatchModel stepGrowthWatch;
