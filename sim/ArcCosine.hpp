#pragma once

// The arc cosine of the bend angle's exact form (BondGeometry.hpp), the same
// bits on every processor and from every compiler, as the C library's acos is
// not (glibc picks a version at run time, other libraries round their own
// way). Within 0.64 ulp of the true value over the tests' inputs
// (tests/sim/ArcCosineTest.cpp, against long double): for |x| <= 1/2 as pi/2 - asin x, beyond as
// 2 asin(sqrt((1 - x) / 2)) or pi - 2 asin(sqrt((1 + x) / 2)), asin from its
// series with the square root's rounding error carried. NaN outside [-1, 1]
// and for NaN.
double ArcCosine(double x);
