/*
 * Picks a level by rank, without interpolating: of 30 sorted values, 0.95 * 30 = 28.5 rounds up to
 * the 29th.
 */
#include "lab/statistics/Level95.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

double Level95(std::vector<double> values) {
    if (values.empty()) return std::numeric_limits<double>::quiet_NaN();
    std::sort(values.begin(), values.end());
    const std::size_t rank = static_cast<std::size_t>(std::ceil(0.95 * static_cast<double>(values.size())));
    return values[std::min(rank, values.size()) - 1];
}
