#pragma once

#include "ProgramHooks.hpp"

extern const Program stepGrowthProgram;  // "TAVIR Step Growth"
