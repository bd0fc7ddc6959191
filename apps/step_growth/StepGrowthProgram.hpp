#pragma once

#include "ProgramFunctions.hpp"
#include "ProgramHooks.hpp"

extern const Program stepGrowthProgram;  // "TAVIR Step Growth"
