#pragma once

#include "lab/watch/WatchModel.hpp"

// The live view of step_growth_lab: its title, the program's bead fill and the
// numbering of molecules that fill reads.
extern const WatchModel stepGrowthWatch;
