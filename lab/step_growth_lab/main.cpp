/*
 * Hands the step-growth model and its live view to LabMain, whose return value becomes the exit
 * status.
 */
#include "lab/program/LabMain.hpp"
#include "lab/step_growth_lab/StepGrowthLabModel.hpp"
#include "lab/step_growth_lab/StepGrowthWatch.hpp"

int main(int argc, char** argv) { return LabMain(stepGrowthLabModel, stepGrowthWatch, argc, argv); }
