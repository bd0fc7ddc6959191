/*
 * Hands the chain-growth model and its live view to LabMain.
 */
#include "ChainGrowthLabModel.hpp"
#include "ChainGrowthWatch.hpp"
#include "LabMain.hpp"

int main(int argc, char** argv) { return LabMain(chainGrowthLabModel, chainGrowthWatch, argc, argv); }
