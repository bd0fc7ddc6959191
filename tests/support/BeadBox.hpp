#pragma once

// Hand-built box states for the tests: beads at chosen positions and bonds
// between them, bypassing random placement. Uses only the shared mechanics,
// so both models' test programs can link it.
#include <initializer_list>

#include "sim/Simulation.hpp"

struct Point {
    double x;
    double y;
};

// Appends a bead, free unless a chain and activity are given; the Simulation
// owns and deletes it.
Bead* AddBead(Simulation& sim, double x, double y, int chainID = -1, bool active = false);

// Makes `to` the bead after `from`, keeping the link symmetric.
void Bond(Bead* from, Bead* to);

// Appends one bead per point and bonds them in the given order; returns the first.
Bead* AddChain(Simulation& sim, std::initializer_list<Point> points);

// Number of forward bonds (beads with a `next`).
int CountBonds(const Simulation& sim);

// True when every bond is symmetric and no bead has a stray link.
bool BondsAreSymmetric(const Simulation& sim);
