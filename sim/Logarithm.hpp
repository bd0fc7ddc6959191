#pragma once

// The natural logarithm of the polar method (PolarNormal.hpp), the same bits
// on every processor, from every compiler and in every width: the C
// library's log is chosen at run time (glibc runs a version with fused
// multiply-adds where the processor has them, whose last bit differs from
// the plain version's for about 1 value in 10,000) and differs between
// libraries, so a seed's positions would depend on the machine.
//
// The method is table-driven. x = 2^k m, with m in [1 - 2^-10, 2 - 2^-9);
// the top bits of m pick one of 256 intervals, each with a scale c of 9
// bits (1 for the interval around 1) such that r = m c - 1 is below 2^-8 in
// magnitude and is computed exactly; then
//     log x = k ln 2 + log(1 / c) + log(1 + r),
// with k ln 2 + log(1 / c) split into an exact high part (multiples of
// 2^-42, LogarithmTable.hpp) and a low part, and log(1 + r) from its series
// to r^8. Largest error 0.502 ulp over the tests' inputs (tests/sim/
// LogarithmTest.cpp, against long double): the result is the correctly
// rounded logarithm except where the true value lies within a few thousandths
// of an ulp of a rounding boundary.
//
// Every positive double, subnormals included; log 0 = -infinity,
// log +infinity = +infinity, a negative argument gives NaN and NaN gives
// NaN. The same operations run 2 and 4 lanes at a time in the SSE2 and AVX2
// polar kernels (LogarithmLanes.hpp), with the same result in each lane.
double Logarithm(double x);
