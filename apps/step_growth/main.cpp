// step_growth: step-growth polymerisation in a periodic box.
#include "ApplicationFrame.hpp"
#include "StepGrowthProgram.hpp"

int main() { return RunApplication(stepGrowthProgram); }
