// step_growth: step-growth polymerisation in a periodic box.
#include "apps/step_growth/StepGrowthProgram.hpp"
#include "frame/ApplicationFrame.hpp"

int main() { return RunApplication(stepGrowthProgram); }
