#pragma once

#include "lab/core/LabSettings.hpp"

// Step growth's own settings, in the programs' units; the default is the
// program's.
struct StepGrowthSettings {
    double unbonding = 0;  // P_UB, 0 to 100, as the panel
};

inline StepGrowthSettings& StepGrowthOf(LabSettings& settings) { return settings.model.As<StepGrowthSettings>(); }
inline const StepGrowthSettings& StepGrowthOf(const LabSettings& settings) {
    return settings.model.As<StepGrowthSettings>();
}
