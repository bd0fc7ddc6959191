#pragma once

// Student's t distribution, for the mean of few replicas: the level a gap in
// standard errors of n replicas exceeds in 5 % of samples under the null is
// the 97.5 % quantile of t with n - 1 degrees of freedom (12.7 for 2
// replicas, 2.36 for 8, 1.96 for many), not the normal 1.96.

// P(T <= t) for t with `degrees` degrees of freedom (> 0), from the
// regularised incomplete beta function: for t >= 0,
// P(T <= t) = 1 - I_{d / (d + t^2)}(d / 2, 1 / 2) / 2.
double StudentCdf(double t, double degrees);

// The t with P(T <= t) = probability, 0 < probability < 1; NaN outside.
double StudentQuantile(double probability, double degrees);

// The two-sided 95 % level of a gap in standard errors of `count` values:
// the 97.5 % quantile of t with count - 1 degrees of freedom; NaN below 2.
double StudentLevel95(long count);

// The regularised incomplete beta function I_x(a, b), 0 <= x <= 1, a, b > 0,
// by its continued fraction (evaluated with the modified Lentz method),
// taken directly for x < (a + 1) / (a + b + 2) and through
// I_x(a, b) = 1 - I_{1-x}(b, a) otherwise, where it converges fast.
double RegularisedIncompleteBeta(double x, double a, double b);
