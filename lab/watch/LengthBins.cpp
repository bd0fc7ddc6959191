/*
 * Sorts chain lengths into bins of equal width and turns counts or fractions by length into the
 * figures a live distribution shows. BinsFor fixes the first length, width and edges;
 * FractionPerLength then places each length through BinOf. The cumulative curves and LengthHolding
 * work on single lengths and need no bins.
 */
#include "lab/watch/LengthBins.hpp"

#include <algorithm>
#include <cmath>

int LengthBins::BinOf(int length) const {
    // Lengths below `first` are turned away before the division, which rounds toward zero: with
    // first 1 and width 6, length 0 would otherwise land in bin 0.
    if (length < first || width < 1) return -1;
    const int bin = (length - first) / width;
    return bin < Count() ? bin : -1;
}

// The C library's cbrt sets the live view's bins, drawn on the screen only:
// it changes no file.
LengthBins BinsFor(long chains, int first, int last) {
    LengthBins bins;
    bins.first = first;
    if (chains < 1 || last < first) return bins;
    const long wanted = std::max(1L, std::lround(2.0 * std::cbrt(static_cast<double>(chains))));
    const long span = static_cast<long>(last) - first + 1;
    // Both divisions round up, so the bins may reach past `last`. For 1000 chains over lengths 1
    // to 110, wanted is 20, the width 6 and the count 19, with edges from 0.5 to 114.5.
    bins.width = static_cast<int>((span + wanted - 1) / wanted);
    const long count = (span + bins.width - 1) / bins.width;
    for (long k = 0; k <= count; ++k) bins.edges.push_back(first - 0.5 + static_cast<double>(k * bins.width));
    return bins;
}

std::vector<double> FractionPerLength(const std::vector<long>& counts, const LengthBins& bins) {
    std::vector<double> fractions(static_cast<std::size_t>(bins.Count()), 0.0);
    double chains = 0;
    for (std::size_t x = static_cast<std::size_t>(std::max(bins.first, 0)); x < counts.size(); ++x) {
        chains += static_cast<double>(counts[x]);
        const int bin = bins.BinOf(static_cast<int>(x));
        if (bin >= 0) fractions[static_cast<std::size_t>(bin)] += static_cast<double>(counts[x]);
    }
    if (chains > 0)
        for (double& f : fractions) f /= chains * bins.width;
    return fractions;
}

namespace {

// Cumulative weight by length 0 .. last of per-length amounts (counts or
// fractions) from `first` on.
template <typename T>
std::vector<double> Cumulative(const std::vector<T>& amounts, int first, int last) {
    double beads = 0;
    for (std::size_t x = static_cast<std::size_t>(std::max(first, 0)); x < amounts.size(); ++x)
        beads += static_cast<double>(x) * static_cast<double>(amounts[x]);
    // Written as a negation so that a NaN sum also gives an empty result.
    if (!(beads > 0) || last < 0) return {};
    std::vector<double> out(static_cast<std::size_t>(last) + 1, 0.0);
    double sum = 0;
    for (std::size_t x = 0; x < out.size(); ++x) {
        if (static_cast<int>(x) >= first && x < amounts.size())
            sum += static_cast<double>(x) * static_cast<double>(amounts[x]);
        // The divisor includes lengths beyond `last`, so the curve can end below 1.
        out[x] = sum / beads;
    }
    return out;
}

}  // namespace

std::vector<double> CumulativeWeight(const std::vector<long>& counts, int first, int last) {
    return Cumulative(counts, first, last);
}

std::vector<double> CumulativeWeightOfFractions(const std::vector<double>& fractions, int first, int last) {
    return Cumulative(fractions, first, last);
}

int LengthHolding(const std::vector<double>& fractions, int first, double share) {
    double total = 0;
    for (std::size_t x = static_cast<std::size_t>(std::max(first, 0)); x < fractions.size(); ++x)
        if (std::isfinite(fractions[x])) total += fractions[x];
    double sum = 0;
    for (std::size_t x = static_cast<std::size_t>(std::max(first, 0)); x < fractions.size(); ++x) {
        if (std::isfinite(fractions[x])) sum += fractions[x];
        // With fractions 0.5, 0.3, 0.2 from length 1 and share 0.75, the sum reaches 0.8 at length
        // 2, which is returned.
        if (sum >= share * total) return static_cast<int>(x);
    }
    return static_cast<int>(fractions.size()) - 1;
}
