#pragma once

#include <cmath>
#include <cstdint>

#include "sim/CanonicalDouble.hpp"

// The polar method's steps for one point, as std::normal_distribution<double>
// writes them: a coordinate 2 u - 1 from two words, the test that accepts a
// squared radius, and the factor of an accepted point from the logarithm of
// its squared radius. Called only from PolarNormal.cpp and PolarKernels.cpp,
// which are built without fused multiply-adds.

inline double PolarCoordinate(std::uint32_t low, std::uint32_t high) { return 2.0 * CanonicalDouble(low, high) - 1.0; }

// Inside the unit circle and not its centre, as the standard's loop tests it.
inline bool InsideUnitCircle(double r2) { return !(r2 > 1.0 || r2 == 0.0); }

// The factor of a point with squared radius r2, from the logarithm of r2.
inline double PolarFactor(double logR2, double r2) { return std::sqrt(-2 * logR2 / r2); }
