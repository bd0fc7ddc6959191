#pragma once

#include "frame/ProgramHooks.hpp"

extern const Program stepGrowthProgram;  // "TAVIR Step Growth"
