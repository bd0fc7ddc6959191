#pragma once

#include "lab/chain_growth_lab/ChainGrowthSettings.hpp"
#include "lab/core/LabSettings.hpp"
#include "lab/core/PanelChances.hpp"

// The chain-growth panel's settings as World.SetProbabilities takes them: the
// initiation energy, and the termination frequency, per ten thousand on the
// panel, as the chance it is.
inline PanelSettings ChainGrowthPanelSettings(const LabSettings& s) {
    return {static_cast<float>(s.energy), static_cast<float>(ChainGrowthOf(s).termination / 10000.0)};
}
