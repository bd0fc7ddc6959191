#pragma once

#include "lab/kernel/ChainGrowthKernelCounter.hpp"
#include "lab/kernel/StepGrowthKernelCounter.hpp"
#include "lab/well_mixed/WellMixedChainGrowth.hpp"
#include "lab/well_mixed/WellMixedStepGrowth.hpp"

// One pass of a well-mixed run (or a kernel model's) with its kernel counted
// as the box's is, from the run's state before and after the pass; the
// step-growth contacts are the pairs the run drew for the pass.
void MeasuredPass(WellMixedStepGrowth& run, StepGrowthKernelCounter& counter);
void MeasuredPass(WellMixedChainGrowth& run, ChainGrowthKernelCounter& counter);
