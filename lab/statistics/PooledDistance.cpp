/*
 * Compares two histograms by shape alone, since each is first divided by its own total. Counts {0,
 * 3, 1} and {0, 1, 1} give fractions 0.75, 0.25 and 0.5, 0.5, so the distance is (0.25 + 0.25) / 2
 * = 0.25.
 */
#include "lab/statistics/PooledDistance.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

double PooledDistance(const std::vector<long>& a, const std::vector<long>& b) {
    double totalA = 0, totalB = 0;
    for (std::size_t x = 1; x < a.size(); ++x) totalA += static_cast<double>(a[x]);
    for (std::size_t x = 1; x < b.size(); ++x) totalB += static_cast<double>(b[x]);
    if (!(totalA > 0) || !(totalB > 0)) return std::numeric_limits<double>::quiet_NaN();
    double sum = 0;
    for (std::size_t x = 1; x < std::max(a.size(), b.size()); ++x) {
        const double pa = x < a.size() ? static_cast<double>(a[x]) / totalA : 0.0;
        const double pb = x < b.size() ? static_cast<double>(b[x]) / totalB : 0.0;
        sum += std::fabs(pa - pb);
    }
    return sum / 2;
}
