#pragma once

#include "sim/Simulation.hpp"

// Plain forms of the Brownian step and of both reaction passes, written out
// step by step with nothing but the box geometry: every draw in its order,
// every comparison in its width, no shortcut. They work on a Simulation's
// fields, so the product's operations can be checked against them from the
// same seed.
namespace reference {

void ApplyPeriodicity(const Simulation& sim, double& x, double& y);
double SquaredDistance(const Simulation& sim, double fromX, double fromY, double toX, double toY);

// One random placement: draws until no bead is closer than 2, testing every
// bead, then appends the bead.
void PlaceRandomBead(Simulation& sim);

void Step(Simulation& sim);
void TryBondingChainGrowth(Simulation& sim);
void TryBondingStepGrowth(Simulation& sim);

}  // namespace reference
