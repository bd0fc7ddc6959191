#pragma once

#include "sim/Simulation.hpp"

// Prepared states for the benchmarks. They use only the shared mechanics, so
// both models' benchmark programs can build them.

// The side of a square box that holds `beads` at the density of 300 beads in
// the 60 x 60 box.
double BoxSideFor(int beads);

// `count` free beads placed at random without overlap (the programs' own
// placement), drawn from a twister seeded with `seed`.
void PlaceFreeBeads(Simulation& sim, int count, unsigned seed);

// 300 beads in 10 straight chains of 30 along x, bonds of length 2, in the
// 60 x 60 box: nearly every move passes the bond and angle tests.
void BuildStraightChains(Simulation& sim);

// Straight chains of 30 beads along x, bonds of length 2, in rows 6 apart, as
// many as the box holds (BuildStraightChains' layout repeated), with the bead
// order shuffled by a generator seeded with `seed`. A grown world bonds beads
// that met in the box, so a bead's neighbours in its chain lie anywhere in the
// bead list and in memory; the beads are allocated in their new order, as a
// run allocates them in its own.
void BuildScatteredChains(Simulation& sim, unsigned seed);

// count / 2 bonded pairs (bond length 2, random direction, no overlap): a
// step-growth state at conversion 0.5.
void BuildDimers(Simulation& sim, int count, unsigned seed);

// Fraction of beads whose position changes in one more Step.
double AcceptedShare(Simulation& sim);
