#include "ChainGrowthLabModel.hpp"
#include "LabRun.hpp"

int main(int argc, char** argv) { return LabMain(chainGrowthLabModel, argc, argv); }
