/*
 * Finds the largest gap between two cumulative weight distributions by running both sums side by
 * side over the lengths, with one template serving counts and number fractions alike.
 */
#include "lab/statistics/WeightCdfDistance.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The largest gap of the cumulative sums of two weight tables, each
// normalised by its own total.
template <class A, class B>
double LargestCumulativeGap(const std::vector<A>& a, const std::vector<B>& b) {
    double totalA = 0, totalB = 0;
    for (std::size_t x = 1; x < a.size(); ++x) totalA += static_cast<double>(x) * static_cast<double>(a[x]);
    for (std::size_t x = 1; x < b.size(); ++x) totalB += static_cast<double>(x) * static_cast<double>(b[x]);
    // Written as a negation so that a NaN total also ends here, as does an empty table.
    if (!(totalA > 0) || !(totalB > 0)) return std::numeric_limits<double>::quiet_NaN();
    double sumA = 0, sumB = 0, largest = 0;
    // Past the end of the shorter table its sum stays at its total. With a = {0, 2} and b = {0, 0,
    // 1} the fractions at length 1 are 1 and 0, so the result is 1.
    for (std::size_t x = 1; x < std::max(a.size(), b.size()); ++x) {
        if (x < a.size()) sumA += static_cast<double>(x) * static_cast<double>(a[x]);
        if (x < b.size()) sumB += static_cast<double>(x) * static_cast<double>(b[x]);
        largest = std::max(largest, std::fabs(sumA / totalA - sumB / totalB));
    }
    return largest;
}

}  // namespace

double WeightCdfDistance(const std::vector<long>& a, const std::vector<long>& b) { return LargestCumulativeGap(a, b); }

double WeightCdfDistanceToLaw(const std::vector<long>& counts, const std::vector<double>& pmf) {
    return LargestCumulativeGap(counts, pmf);
}
