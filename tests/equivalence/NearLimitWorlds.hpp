#pragma once

#include <random>

#include "sim/Simulation.hpp"
#include "tests/equivalence/WorldState.hpp"

// Small worlds built right at the limits of the tests that decide moves and
// bonds, where a shortcut would first go wrong. `gen` drives the layout;
// `stream` is the random source the world will then run from.

// A chain ... Q <- P <- B (-> N) whose bead B, index 0, is proposed by its
// first draws from `stream` to a point X at which a bond length, the bend at
// P, or both lie at or within a hair of their limits, for a random maxAngle;
// sometimes with zero-length sides or neighbours a box length away.
void BuildNearLimitChain(Simulation& sim, std::mt19937& gen, const RandomState& stream);

// A cluster of beads at or near the contact distance of each other, some a
// box length away or across an edge, in a random box. Chain growth: random
// chains with reactive ends, waiting initiators and free beads. Step growth:
// random linear chains, some ends touching their own start.
void BuildContactClusterChainGrowth(Simulation& sim, std::mt19937& gen);
void BuildContactClusterStepGrowth(Simulation& sim, std::mt19937& gen);

// The same clusters, `count` beads of them, in a box of sizeX x sizeY: worlds
// large enough for the passes' cell lists of large worlds.
void BuildLargeClusterChainGrowth(Simulation& sim, std::mt19937& gen, int count, double sizeX, double sizeY);
void BuildLargeClusterStepGrowth(Simulation& sim, std::mt19937& gen, int count, double sizeX, double sizeY);

// Chain growth: up to `count` beads in a square box, most on a lattice out
// of contact; one reactive end whose chain points along a line of 40 free
// beads, 2 apart and of rising index, that runs across the box's edge. Each
// capture puts the captured bead where it already is, and it captures the
// next in the same pass, so one pass takes the whole line, searching ever
// further from where the pass began.
void BuildCaptureLine(Simulation& sim, int count, double side);
