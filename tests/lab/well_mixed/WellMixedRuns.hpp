#pragma once

#include <cmath>

#include "lab/well_mixed/ContactChance.hpp"
#include "lab/well_mixed/WellMixedRun.hpp"

// A well-mixed setup of `beads` beads in a square of the given area, with the
// contact ring's k unless told otherwise.
inline WellMixedSetup SetupOf(int beads, double area, int replica, double k = ContactRingArea()) {
    WellMixedSetup s;
    s.beads = beads;
    s.area = area;
    s.k = k;
    s.seed = 20240611;
    s.replica = replica;
    return s;
}

// The unbonding chance per pass of the step-growth panel's setting P_UB:
// e^((P_UB - 100) / 10.86), in single precision as the box keeps it.
inline float UnbondingAt(double setting) { return static_cast<float>(std::exp((setting - 100.0) / 10.86)); }
