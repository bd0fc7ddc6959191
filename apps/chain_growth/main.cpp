// chain_growth: chain-growth polymerisation in a periodic box.
#include "apps/chain_growth/ChainGrowthProgram.hpp"
#include "frame/ApplicationFrame.hpp"

int main() { return RunApplication(chainGrowthProgram); }
