/*
 * Shuffles only the front of the list: each step swaps in a pick from the places not yet fixed.
 */
#include "lab/statistics/SameSizeSubsets.hpp"

#include <utility>

void DrawSubset(std::vector<std::size_t>& order, long size, std::mt19937& engine) {
    for (long i = 0; i < size && static_cast<std::size_t>(i) < order.size(); ++i) {
        std::uniform_int_distribution<std::size_t> pick(static_cast<std::size_t>(i), order.size() - 1);
        std::swap(order[static_cast<std::size_t>(i)], order[pick(engine)]);
    }
}
