/*
 * Makes normal values in pairs: one call draws from the engine and keeps a second value, the next
 * returns it without a draw.
 */
#include "tests/sim/PlainPolarNormal.hpp"

#include <cmath>

#include "sim/Logarithm.hpp"

PlainPolarNormal::PlainPolarNormal(Log logarithm, double mu, double sigma)
    : mean(mu), stddev(sigma), log(logarithm ? logarithm : Logarithm) {}

double PlainPolarNormal::operator()(std::mt19937& engine) {
    if (hasKept) {
        hasKept = false;
        return kept * stddev + mean;
    }
    double x;
    double y;
    double s;
    do {
        x = 2.0 * std::generate_canonical<double, 53>(engine) - 1.0;
        y = 2.0 * std::generate_canonical<double, 53>(engine) - 1.0;
        s = x * x + y * y;
    } while (s > 1.0 || s == 0.0);
    const double f = std::sqrt(-2.0 * log(s) / s);
    // Kept unscaled, so the mean and stddev in force at the next call apply.
    kept = x * f;
    hasKept = true;
    lastS = s;
    return y * f * stddev + mean;
}
