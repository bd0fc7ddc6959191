/*
 * Sums searching ends and reactions by conversion bin; a tally stays empty until its first pass,
 * and merging an empty one changes nothing.
 */
#include "lab/core/RateTally.hpp"

#include <algorithm>
#include <cmath>

int RateBinOf(double conversion) {
    // The negated test sends NaN to bin 0 as well. Conversion 1 gives floor(50) = 50, held to bin
    // 49.
    if (!(conversion >= 0)) return 0;
    return std::min(rateBins - 1, static_cast<int>(std::floor(conversion * rateBins)));
}

void RateTally::Add(const ReactionCount& before, const ReactionCount& after) {
    if (ends.empty()) {
        ends.assign(rateBins, 0);
        reactions.assign(rateBins, 0);
    }
    const int bin = RateBinOf(before.conversion);
    ends[static_cast<std::size_t>(bin)] += static_cast<double>(before.searchingEnds);
    reactions[static_cast<std::size_t>(bin)] += static_cast<double>(after.reacted - before.reacted);
}

void RateTally::Add(const RateTally& other) {
    if (other.ends.empty()) return;
    if (ends.empty()) {
        ends.assign(rateBins, 0);
        reactions.assign(rateBins, 0);
    }
    for (std::size_t b = 0; b < other.ends.size() && b < ends.size(); ++b) {
        ends[b] += other.ends[b];
        reactions[b] += other.reactions[b];
    }
}
