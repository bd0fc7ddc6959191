/*
 * Runs the lab's command line with the step-growth model and view.
 */
#include "LabMain.hpp"
#include "StepGrowthLabModel.hpp"
#include "StepGrowthWatch.hpp"

int main(int argc, char** argv) { return LabMain(stepGrowthLabModel, stepGrowthWatch, argc, argv); }
