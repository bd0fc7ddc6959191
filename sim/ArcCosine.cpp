#include "sim/ArcCosine.hpp"

#include <cfloat>
#include <cmath>

// Built with -ffp-contract=off (sim/CMakeLists.txt): every product rounded on
// its own, as on every processor and in the browser.
#ifdef __FAST_MATH__
#error "ArcCosine.cpp must be built without -ffast-math"
#endif
#if FLT_EVAL_METHOD != 0
#error "ArcCosine.cpp needs doubles evaluated in double precision"
#endif

namespace {

// pi and pi/2 as the double nearest them plus the rest.
constexpr double piHigh = 0x1.921fb54442d18p+1;
constexpr double piLow = 0x1.1a62633145c07p-53;
constexpr double halfPiHigh = 0x1.921fb54442d18p+0;
constexpr double halfPiLow = 0x1.1a62633145c07p-54;

// asin(s) - s = s^3 (1/6 + s^2 (3/40 + ...)) for 0 <= s <= 1/2, the series
// of asin to s^55: its terms c_n s^(2n+1), c_n = (2n)! / (4^n (n!)^2 (2n + 1)),
// shrink at least fourfold from one to the next, so the first left out is
// below 2^-58 of s. Summed from the smallest term up.
double ArcSineRest(double s) {
    const double z = s * s;
    // c_n for n = 1 .. 27, from c_n = c_(n-1) (2n - 1)^2 / (2n (2n + 1)).
    double coefficients[27];
    double c = 1.0;
    for (int n = 1; n <= 27; ++n) {
        c = c * ((2.0 * n - 1.0) * (2.0 * n - 1.0)) / ((2.0 * n) * (2.0 * n + 1.0));
        coefficients[n - 1] = c;
    }
    double sum = 0;
    for (int n = 26; n >= 0; --n) sum = coefficients[n] + z * sum;
    return s * z * sum;
}

// s = sqrt(a) rounded, and the rest: sqrt(a) ~ s + (a - s^2) / (2 s), with
// s^2 exact as a sum of two doubles (Dekker's product, by Veltkamp's split).
double RootRest(double a, double s) {
    constexpr double split = 134217729.0;  // 2^27 + 1
    const double t = s * split;
    const double high = t - (t - s);
    const double low = s - high;
    const double square = s * s;
    const double squareRest = ((high * high - square) + 2.0 * high * low) + low * low;
    return ((a - square) - squareRest) / (2.0 * s);
}

// a + b exactly as the rounded sum and its rounding error (Knuth's sum).
double SumRest(double a, double b, double sum) {
    const double bVirtual = sum - a;
    return (a - (sum - bVirtual)) + (b - bVirtual);
}

}  // namespace

double ArcCosine(double x) {
    if (!(x >= -1.0 && x <= 1.0)) return x != x ? x + x : (x - x) / (x - x);  // NaN, or NaN for |x| > 1
    if (std::fabs(x) <= 0.5) {
        // pi/2 - asin x: the large parts summed exactly, then the rest.
        const double high = halfPiHigh - x;
        return high + (SumRest(halfPiHigh, -x, high) + (halfPiLow - ArcSineRest(x)));
    }
    // acos x = 2 asin(sqrt((1 - x) / 2)) for x > 1/2, pi - 2 asin(sqrt((1 + x) / 2))
    // for x < -1/2; 1 -+ x and the halving are exact.
    const double a = (x > 0 ? 1.0 - x : 1.0 + x) * 0.5;
    const double s = std::sqrt(a);
    // asin(s + sRest) ~ asin(s) + sRest / sqrt(1 - s^2), and sqrt(1 - s^2) is 1 within a quarter.
    const double sRest = a == 0.0 ? 0.0 : RootRest(a, s);
    const double rest = ArcSineRest(s) + sRest * (1.0 / std::sqrt(1.0 - a));
    if (x > 0) return 2.0 * s + 2.0 * rest;
    const double high = piHigh - 2.0 * s;
    return high + (SumRest(piHigh, -2.0 * s, high) + (piLow - 2.0 * rest));
}
