// chain_growth: chain-growth polymerisation in a periodic box.
#include "ApplicationFrame.hpp"
#include "ChainGrowthProgram.hpp"

int main() { return RunApplication(chainGrowthProgram); }
