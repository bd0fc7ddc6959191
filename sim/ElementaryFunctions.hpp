#pragma once

// The exponential and its kin, the same bits on every processor, from every
// compiler and in the browser, for the lab's draws and the numbers it writes:
// the C library's exp, expm1, log1p, lgamma and pow are chosen at run time
// (glibc runs versions with fused multiply-adds where the processor has
// them, whose last bits differ from the plain versions') and round their own
// way in each library. Each is made of IEEE additions, multiplications,
// divisions and the project's logarithm (Logarithm.hpp), built without
// contraction, so that the result is one function of the argument.
// Their errors, against long double and against 200-bit values
// (tests/sim/ElementaryFunctionsTest.cpp), are given with each.

// e^x. x = k ln 2 + r with |r| <= ln 2 / 2 (ln 2 split in two, the high part
// short enough that k times it is exact), e^r from its series to r^13, then
// scaled by 2^k. Within 1 ulp (0.95 the largest error measured); +infinity
// above 709.78, 0 below -745.13, NaN for NaN.
double Exponential(double x);

// e^x - 1, accurate where it is small: for |x| <= 1/2 its series to x^16
// without the 1, beyond Exponential(x) - 1. Within 2 ulps (1.64 the largest
// error measured); -1 far below 0; 0 of either sign and NaN give themselves.
double ExponentialMinusOne(double x);

// log(1 + x), accurate where x is small, by Kahan's formula: with w = 1 + x
// rounded, log(w) x / (w - 1), which corrects log(w) for the rounding of w
// (x itself where w is 1). Within 2.5 ulps for x > -1 (2.4 the largest
// error measured); -infinity at -1, NaN below. Where 1 + x is exact (x = -u for u a multiple of 2^-53 in [0, 1),
// as a uniform draw is) it is Logarithm(1 + x) itself.
double LogarithmOnePlus(double x);

// log Gamma(x) for x > 0: Stirling's series to the term in x^-17 from 10 up,
// below that log Gamma(x + n) - log(x (x + 1) ... (x + n - 1)); 0 at 1 and 2.
// Within 7.5 x 10^-15 of the true value, relative to the larger of 1 and the
// value (the shift's cancellation costs some 30 ulps near 4, where the value
// is near 2). NaN for x <= 0 and for NaN.
double LogGamma(double x);

// x^y for x > 0 as Exponential(y Logarithm(x)), exact for y = 0, 1 and 2:
// within 2 (1 + |y log x|) ulps. 0 at x = 0 for y > 0; NaN for x < 0.
double Power(double x, double y);
