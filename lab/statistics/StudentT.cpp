/*
 * Computes Student's t distribution and its quantiles from the regularised incomplete beta
 * function, which is evaluated by a continued fraction. The quantile has no closed form here and
 * is found by bisecting the cdf.
 */
#include "lab/statistics/StudentT.hpp"

#include <cmath>
#include <limits>

#include "sim/ElementaryFunctions.hpp"
#include "sim/Logarithm.hpp"

namespace {

const double notANumber = std::numeric_limits<double>::quiet_NaN();

// The continued fraction of I_x(a, b) x^-a (1-x)^-b a B(a, b):
// 1 / (1 + d1 / (1 + d2 / (1 + ...))), with
// d_{2m+1} = -(a + m)(a + b + m) x / ((a + 2m)(a + 2m + 1)),
// d_{2m}   = m (b - m) x / ((a + 2m - 1)(a + 2m)).
double BetaFraction(double x, double a, double b) {
    // Evaluates the fraction from the front by Lentz's method, each step multiplying in the ratio
    // c * d; `tiny` replaces a near-zero denominator that would otherwise be divided by.
    constexpr double tiny = 1e-300;
    constexpr double tolerance = 1e-15;
    double c = 1;
    // The term d1 (m = 0) is taken in here, so the loop starts at d2.
    double d = 1 - (a + b) * x / (a + 1);
    if (std::fabs(d) < tiny) d = tiny;
    d = 1 / d;
    double fraction = d;
    for (int m = 1; m <= 10000; ++m) {
        const double md = m;
        for (int half = 0; half < 2; ++half) {
            const double term = half == 0 ? md * (b - md) * x / ((a + 2 * md - 1) * (a + 2 * md))
                                          : -(a + md) * (a + b + md) * x / ((a + 2 * md) * (a + 2 * md + 1));
            d = 1 + term * d;
            if (std::fabs(d) < tiny) d = tiny;
            c = 1 + term / c;
            if (std::fabs(c) < tiny) c = tiny;
            d = 1 / d;
            const double change = c * d;
            fraction *= change;
            if (half == 1 && std::fabs(change - 1) < tolerance) return fraction;
        }
    }
    return fraction;
}

}  // namespace

double RegularisedIncompleteBeta(double x, double a, double b) {
    if (!(x >= 0 && x <= 1) || !(a > 0) || !(b > 0)) return notANumber;
    if (x == 0 || x == 1) return x;
    const double logFront = LogGamma(a + b) - LogGamma(a) - LogGamma(b) + a * Logarithm(x) + b * LogarithmOnePlus(-x);
    const double front = Exponential(logFront);
    // The fraction converges quickly only for x below about this point; above it, I_x(a, b) = 1 -
    // I_{1-x}(b, a) is used.
    if (x < (a + 1) / (a + b + 2)) return front * BetaFraction(x, a, b) / a;
    return 1 - front * BetaFraction(1 - x, b, a) / b;
}

double StudentCdf(double t, double degrees) {
    if (std::isnan(t) || !(degrees > 0)) return notANumber;
    if (std::isinf(t)) return t > 0 ? 1.0 : 0.0;
    // The beta function gives both tails together, hence the half: at t = 0 it is 1, the tail 0.5
    // and the cdf 0.5.
    const double tail = RegularisedIncompleteBeta(degrees / (degrees + t * t), degrees / 2, 0.5) / 2;
    return t >= 0 ? 1 - tail : tail;
}

double StudentQuantile(double probability, double degrees) {
    if (!(probability > 0 && probability < 1) || !(degrees > 0)) return notANumber;
    // The distribution is symmetric about 0, so the search below needs only t >= 0.
    if (probability < 0.5) return -StudentQuantile(1 - probability, degrees);
    // The cdf rises with t: widen until it passes the probability, then
    // halve the bracket.
    double low = 0, high = 1;
    while (StudentCdf(high, degrees) < probability && high < 1e300) high *= 2;
    // The width test is relative and can't be met while `low` is 0, so the step limit ends the
    // search for a probability of 0.5.
    for (int i = 0; i < 200 && high - low > 1e-12 * high; ++i) {
        const double middle = (low + high) / 2;
        if (StudentCdf(middle, degrees) < probability) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return (low + high) / 2;
}

double StudentLevel95(long count) {
    if (count < 2) return notANumber;
    // A two-sided 95 % level leaves 2.5 % in each tail; ten values give 9 degrees of freedom and
    // about 2.26.
    return StudentQuantile(0.975, static_cast<double>(count - 1));
}
