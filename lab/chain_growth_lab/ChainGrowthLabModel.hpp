#pragma once

#include "lab/core/LabModel.hpp"

// The chain-growth model as the lab runs it.
extern const LabModel chainGrowthLabModel;
