#pragma once

#include "ProgramFunctions.hpp"
#include "ProgramHooks.hpp"

extern const Program chainGrowthProgram;  // "TAVIR Chain Growth"
