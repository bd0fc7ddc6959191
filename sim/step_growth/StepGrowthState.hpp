#pragma once

#include <vector>

#include "sim/ContactGrid.hpp"
#include "sim/SortedContactGrid.hpp"

// The working state of step growth's reaction passes, kept in each
// Simulation from pass to pass; not part of the model, whose state is the
// beads alone.
class ModelState {
public:
    // The cell lists of the searches for a chain start: one for worlds that
    // fit in the processor's cache, and one for larger worlds.
    ContactGrid contactGrid;
    SortedContactGrid sortedGrid;
    // In large worlds: which beads are chain ends at the start of the pass (a
    // bit each), the beads in contact with each end, two places per bead (-1
    // for none, manyContacts when there are more), and where the ends lie
    // among the grid's entries.
    std::vector<unsigned long long> endBits;
    std::vector<int> contactSlots;
    std::vector<int> endEntries;
};
