#pragma once

#include <vector>

#include "sim/ContactGrid.hpp"
#include "sim/LocalContactGrid.hpp"

// The working state of chain growth's reaction passes, kept in each
// Simulation from pass to pass; not part of the model, whose state is the
// beads alone.
class ModelState {
public:
    // The cell lists of the searches for a free bead: one for worlds that fit
    // in the processor's cache, and one for larger worlds.
    ContactGrid contactGrid;
    LocalContactGrid localGrid;
    // In large worlds: the beads active at the start of the pass, in index
    // order, and those captured since at a higher index than their captor (a
    // heap, lowest first); and the reactive ends without a next bead that the
    // last pass left (or Initialize placed), whose cells the next pass marks
    // first.
    std::vector<int> activeOrder;
    std::vector<int> lateActive;
    std::vector<int> searchers;
};
