// Chain statistics. Chain j starts at bead j, its initiator, and runs along
// `next`. Empty denominators give NaN on purpose: the panel shows what the
// number formatting makes of it.
#include <algorithm>

#include "sim/Simulation.hpp"

int Simulation::ChainLength(int initiator) {
    int length = 0;
    for (const Bead* b = beads[initiator]; b; b = b->next) ++length;
    return length;
}

int Simulation::LongestChain() {
    int longest = 0;
    for (int j = 0; j < nInitiators; ++j) longest = std::max(longest, ChainLength(j));
    return longest;
}

int Simulation::ShortestChain() {
    int shortest = nBeads + 1;
    for (int j = 0; j < nInitiators; ++j) shortest = std::min(shortest, ChainLength(j));
    return shortest;
}

float Simulation::M_n() {
    float sum = 0;
    for (int j = 0; j < nInitiators; ++j) sum += static_cast<float>(ChainLength(j));
    return sum / static_cast<float>(nInitiators);
}

float Simulation::Conversion() {
    int inChains = 0;
    for (int i = 0; i < nBeads; ++i)
        if (beads[i]->chainID != -1) ++inChains;
    return static_cast<float>(inChains) / static_cast<float>(nBeads);
}
