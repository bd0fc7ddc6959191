#pragma once

#include "lab/core/LabSettings.hpp"
#include "lab/core/PanelChances.hpp"
#include "lab/step_growth_lab/StepGrowthSettings.hpp"

// The step-growth panel's settings as World.SetProbabilities takes them: the
// bonding energy and the unbonding setting, as the panel shows them.
inline PanelSettings StepGrowthPanelSettings(const LabSettings& s) {
    return {static_cast<float>(s.energy), static_cast<float>(StepGrowthOf(s).unbonding)};
}
