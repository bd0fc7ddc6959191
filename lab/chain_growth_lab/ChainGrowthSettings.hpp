#pragma once

#include "lab/core/LabSettings.hpp"

// Chain growth's own settings, in the programs' units; the defaults are the
// program's.
struct ChainGrowthSettings {
    int initiators = 5;
    double termination = 0;  // P_UB, per ten thousand, as the panel
    bool angles = true;      // the angle test on bond moves
    double maxAngle = 90;    // degrees
};

inline ChainGrowthSettings& ChainGrowthOf(LabSettings& settings) { return settings.model.As<ChainGrowthSettings>(); }
inline const ChainGrowthSettings& ChainGrowthOf(const LabSettings& settings) {
    return settings.model.As<ChainGrowthSettings>();
}
