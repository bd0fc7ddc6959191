#pragma once

#include "lab/core/LabModel.hpp"

// The step-growth model as the lab runs it.
extern const LabModel stepGrowthLabModel;
