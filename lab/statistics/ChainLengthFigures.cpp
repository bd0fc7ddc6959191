/*
 * Reduces histograms indexed by chain length to averages and extremes in a single pass, and grows
 * or sums such histograms.
 */
#include "lab/statistics/ChainLengthFigures.hpp"

#include <cstddef>
#include <limits>

ChainLengthFigures FiguresOfLengths(const std::vector<long>& counts, int minLength) {
    ChainLengthFigures f;
    // Two chains of 1 bead and one of 4 give sum 6 and squares 18, so X_n = 2, X_w = 3 and PDI =
    // 1.5.
    double sum = 0, squares = 0;
    long first = -1, last = -1;
    // A negative minLength becomes 0 first: cast directly to size_t it would be huge and skip
    // every length.
    for (std::size_t x = static_cast<std::size_t>(minLength > 0 ? minLength : 0); x < counts.size(); ++x) {
        const double n = static_cast<double>(counts[x]);
        if (counts[x] <= 0) continue;
        if (first < 0) first = static_cast<long>(x);
        last = static_cast<long>(x);
        const double length = static_cast<double>(x);
        f.chains += n;
        sum += n * length;
        squares += n * length * length;
    }
    // Returns before the divisions by zero; `chains` stays 0.
    if (f.chains == 0) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        f.numberAverage = f.weightAverage = f.dispersity = f.longest = f.shortest = nan;
        return f;
    }
    f.numberAverage = sum / f.chains;
    f.weightAverage = squares / sum;
    f.dispersity = f.weightAverage / f.numberAverage;
    f.longest = static_cast<double>(last);
    f.shortest = static_cast<double>(first);
    return f;
}

void CountLength(std::vector<long>& counts, int length) {
    if (length < 0) return;
    // Length 5 needs six slots, as index 0 is one too.
    if (counts.size() <= static_cast<std::size_t>(length)) counts.resize(static_cast<std::size_t>(length) + 1, 0);
    ++counts[static_cast<std::size_t>(length)];
}

void AddHistogram(std::vector<long>& counts, const std::vector<long>& histogram) {
    if (counts.size() < histogram.size()) counts.resize(histogram.size(), 0);
    for (std::size_t x = 0; x < histogram.size(); ++x) counts[x] += histogram[x];
}
