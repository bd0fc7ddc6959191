/*
 * Averages a figure over replicas in two passes, the first for the mean of the values that are not
 * NaN, the second for their spread about it.
 */
#include "lab/statistics/Estimate.hpp"

#include <cmath>
#include <limits>

Estimate EstimateOf(const std::vector<double>& values) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    double sum = 0;
    long n = 0;
    for (double v : values)
        if (!std::isnan(v)) {
            sum += v;
            ++n;
        }
    Estimate e;
    e.count = n;
    if (n == 0) {
        e.mean = nan;
        e.standardError = nan;
        return e;
    }
    e.mean = sum / static_cast<double>(n);
    // One value has no spread, and n - 1 would put a 0 in the division below.
    if (n == 1) {
        e.standardError = nan;
        return e;
    }
    double squares = 0;
    for (double v : values)
        if (!std::isnan(v)) squares += (v - e.mean) * (v - e.mean);
    // Sample variance (n - 1), then the standard error of the mean.
    e.standardError = std::sqrt(squares / static_cast<double>(n - 1) / static_cast<double>(n));
    return e;
}
