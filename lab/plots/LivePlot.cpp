#include "lab/plots/LivePlot.hpp"

#include <cmath>
#include <limits>

std::vector<std::size_t> ThinnedIndices(const std::vector<double>& x, const std::vector<double>& y, double xMin,
                                        double xMax, int columns) {
    std::vector<std::size_t> kept;
    const std::size_t n = x.size();
    if (n <= static_cast<std::size_t>(std::max(columns, 0)) || !(xMax > xMin) || columns < 1) {
        for (std::size_t i = 0; i < n; ++i) kept.push_back(i);
        return kept;
    }
    const double perColumn = columns / (xMax - xMin);
    std::size_t i = 0;
    while (i < n) {
        // One column: the run of points that fall into the same pixel.
        const double column = std::floor((x[i] - xMin) * perColumn);
        std::size_t end = i + 1;
        while (end < n && std::floor((x[end] - xMin) * perColumn) == column) ++end;
        std::size_t low = i, high = i;
        for (std::size_t j = i; j < end; ++j) {
            if (y[j] < y[low]) low = j;
            if (y[j] > y[high]) high = j;
        }
        kept.push_back(i);
        const std::size_t first = std::min(low, high), second = std::max(low, high);
        if (first != i) kept.push_back(first);
        if (second != i && second != first) kept.push_back(second);
        i = end;
    }
    if (kept.back() != n - 1) kept.push_back(n - 1);
    return kept;
}
