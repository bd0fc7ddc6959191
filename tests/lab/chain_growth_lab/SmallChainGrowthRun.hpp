#pragma once

#include <cstdint>

#include "lab/chain_growth_lab/ChainGrowthSettings.hpp"
#include "lab/core/LabSettings.hpp"

// A chain-growth run small enough for a test to run a replica of it many
// times: 80 beads with 8 initiators that all start at the first pass (energy
// 0), 40 passes sampled every 5.
inline LabSettings SmallChainGrowthRun(std::uint64_t seed, double termination) {
    LabSettings s;
    s.beads = 80;
    ChainGrowthOf(s).initiators = 8;
    s.energy = 0;
    ChainGrowthOf(s).termination = termination;
    s.passes = 40;
    s.sampleEvery = 5;
    s.seed = seed;
    return s;
}
