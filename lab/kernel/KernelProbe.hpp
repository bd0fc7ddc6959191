#pragma once

#include <memory>

#include "lab/kernel/KernelTally.hpp"

class Simulation;

// A measurement of a box replica's reaction kernel: handed the world just
// before each reaction pass and just after it, it reads the world (the
// beads' bonds, chains and positions), changes nothing and draws nothing, and
// adds the pass to its tally. Each model's lab adapter makes its own kind.
class KernelProbe {
public:
    virtual ~KernelProbe() = default;
    virtual void BeforePass(const Simulation& world) = 0;
    virtual void AfterPass(const Simulation& world) = 0;
    KernelTally tally;
};

// Step growth: the pairs (an end, a start of another molecule) in contact at
// the pass's start, as the box's capture test reads contact, and the bonds
// made and broken in the pass.
std::unique_ptr<KernelProbe> StartStepGrowthProbe();
// Chain growth: each search's examined pairs and captures, and the waiting
// initiators' turns (their start draw's chance read from the world).
std::unique_ptr<KernelProbe> StartChainGrowthProbe();
