#pragma once

#include "Simulation.hpp"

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

// count / 2 bonded pairs (bond length 2, random direction, no overlap): a
// step-growth state at conversion 0.5.
void BuildDimers(Simulation& sim, int count, unsigned seed);

// Fraction of beads whose position changes in one more Step.
double AcceptedShare(Simulation& sim);
