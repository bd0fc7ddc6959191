#pragma once

#include "lab/watch/WatchModel.hpp"

// The live view of chain_growth_lab: its title and the program's bead fill.
extern const WatchModel chainGrowthWatch;
