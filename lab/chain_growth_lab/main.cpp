/*
 * Starts the shared lab program with the chain-growth model and its view.
 */
#include "lab/chain_growth_lab/ChainGrowthLabModel.hpp"
#include "lab/chain_growth_lab/ChainGrowthWatch.hpp"
#include "lab/program/LabMain.hpp"

int main(int argc, char** argv) { return LabMain(chainGrowthLabModel, chainGrowthWatch, argc, argv); }
