#include "ChainGrowthLabModel.hpp"
#include "LabMain.hpp"

int main(int argc, char** argv) { return LabMain(chainGrowthLabModel, argc, argv); }
