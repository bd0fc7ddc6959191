#pragma once

#include "LabModel.hpp"

// The chain-growth model as the lab runs it.
extern const LabModel chainGrowthLabModel;
