#include "lab/well_mixed/ContactChance.hpp"

#include <cmath>

#include "sim/ElementaryFunctions.hpp"
#include "sim/SimulationConstants.hpp"

double ContactRingArea() {
    // Squared distances from contactDistanceSquared - contactTolerance to
    // contactDistanceSquared + contactTolerance.
    return constants::pi * 2.0 * constants::contactTolerance;
}

double ContactChancePerPass(double k, double area) { return -ExponentialMinusOne(-k / area); }
