#include "LabMain.hpp"
#include "StepGrowthLabModel.hpp"

int main(int argc, char** argv) { return LabMain(stepGrowthLabModel, argc, argv); }
