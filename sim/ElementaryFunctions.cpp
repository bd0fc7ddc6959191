#include "sim/ElementaryFunctions.hpp"

#include <cfloat>
#include <cmath>

#include "sim/Logarithm.hpp"

// Built with -ffp-contract=off (sim/CMakeLists.txt): every product rounded on
// its own, as on every processor and in the browser.
#ifdef __FAST_MATH__
#error "ElementaryFunctions.cpp must be built without -ffast-math"
#endif
#if FLT_EVAL_METHOD != 0
#error "ElementaryFunctions.cpp needs doubles evaluated in double precision"
#endif

namespace {

// ln 2 as a high part of 41 significant bits, so that k times it is exact for
// |k| < 2^12, and the rest; and 1 / ln 2 rounded.
constexpr double ln2High = 0x1.62e42fefa3000p-1;
constexpr double ln2Low = 0x1.3de6af278ece6p-42;
constexpr double inverseLn2 = 0x1.71547652b82fep+0;
// log(2 pi) / 2, rounded.
constexpr double halfLogTwoPi = 0x1.d67f1c864beb5p-1;

// Past these e^x overflows, or rounds to 0 even as a subnormal.
constexpr double largestArgument = 709.782712893384;
constexpr double smallestArgument = -745.1332191019412;

// e^r - 1 = r + r^2 (1/2! + r (1/3! + ... + r^(n-2) / n!)), the terms from the
// last one given down, for |r| small enough that the first term left out is
// below 2^-60 of the sum: n = 13 for |r| <= ln 2 / 2, n = 16 for |r| <= 1/2.
// The coefficients 1/k! are each one rounded division.
double SeriesMinusOne(double r, int n) {
    double factorial = 1;
    double coefficients[17];
    for (int k = 1; k <= n; ++k) {
        factorial *= k;  // exact up to 18!
        coefficients[k] = 1.0 / factorial;
    }
    double sum = coefficients[n];
    for (int k = n - 1; k >= 2; --k) sum = coefficients[k] + r * sum;
    return r + (r * r) * sum;
}

// Stirling's series for log Gamma(z), z >= 10: (z - 1/2) log z - z + log(2 pi)/2
// + sum of B_2m / (2m (2m - 1) z^(2m - 1)) for m = 1 .. 9, the first term left
// out below 2 x 10^-19 at z = 10. The Bernoulli fractions B_2m / (2m (2m - 1)):
// 1/12, -1/360, 1/1260, -1/1680, 1/1188, -691/360360, 1/156, -3617/122400,
// 43867/244188.
double Stirling(double z) {
    const double w = 1.0 / (z * z);
    double sum = 43867.0 / 244188.0;
    sum = -3617.0 / 122400.0 + w * sum;
    sum = 1.0 / 156.0 + w * sum;
    sum = -691.0 / 360360.0 + w * sum;
    sum = 1.0 / 1188.0 + w * sum;
    sum = -1.0 / 1680.0 + w * sum;
    sum = 1.0 / 1260.0 + w * sum;
    sum = -1.0 / 360.0 + w * sum;
    sum = 1.0 / 12.0 + w * sum;
    return ((z - 0.5) * Logarithm(z) - z) + (halfLogTwoPi + sum / z);
}

}  // namespace

double Exponential(double x) {
    if (x != x) return x + x;
    if (x > largestArgument) return HUGE_VAL;
    if (x < smallestArgument) return 0.0;
    const double k = std::nearbyint(x * inverseLn2);
    // x - k high is exact (k high is, and lies within a factor 2 of x once
    // k is not 0); the low part's product is far below r's last bit.
    const double r = (x - k * ln2High) - k * ln2Low;
    return std::ldexp(1.0 + SeriesMinusOne(r, 13), static_cast<int>(k));
}

double ExponentialMinusOne(double x) {
    if (x != x || x == 0.0) return x;  // NaN, and 0 of either sign
    if (std::fabs(x) <= 0.5) return SeriesMinusOne(x, 16);
    return Exponential(x) - 1.0;
}

double LogarithmOnePlus(double x) {
    if (x != x) return x + x;
    const double w = 1.0 + x;
    if (w == 1.0) return x;
    if (w == HUGE_VAL) return Logarithm(x);
    return Logarithm(w) * (x / (w - 1.0));
}

double LogGamma(double x) {
    if (!(x > 0)) return (x - x) / (x - x);  // NaN, for NaN too
    if (x == 1.0 || x == 2.0) return 0.0;
    if (x == HUGE_VAL) return HUGE_VAL;
    if (x >= 10.0) return Stirling(x);
    // log Gamma(x) = log Gamma(x + n) - log(x (x + 1) ... (x + n - 1)), x + n >= 10.
    double product = 1.0;
    double z = x;
    for (; z < 10.0; z += 1.0) product *= z;
    return Stirling(z) - Logarithm(product);
}

double Power(double x, double y) {
    if (x != x || y != y) return x + y;
    if (y == 0.0) return 1.0;
    if (y == 1.0) return x;
    if (y == 2.0) return x * x;
    if (x < 0.0) return (x - x) / (x - x);
    if (x == 0.0) return y > 0 ? 0.0 : HUGE_VAL;
    return Exponential(y * Logarithm(x));
}
