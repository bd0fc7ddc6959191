#pragma once

#include "ProgramHooks.hpp"

extern const Program chainGrowthProgram;  // "TAVIR Chain Growth"
