#pragma once

#include "frame/ProgramHooks.hpp"

extern const Program chainGrowthProgram;  // "TAVIR Chain Growth"
