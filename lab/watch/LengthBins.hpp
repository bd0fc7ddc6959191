#pragma once

#include <vector>

// The bins of the live distribution: whole lengths, `width` to a bin, from
// `first` on, with edges half way between lengths so that a bar stands over
// the lengths it counts. The number of bins suits the watched replica's
// count of chains: Rice's rule, 2 n^(1/3) rounded (at least 1), over the
// lengths from first to last; the width is the smallest whole number that
// covers them in that many.
struct LengthBins {
    int first = 1;
    int width = 1;
    std::vector<double> edges;  // count + 1 of them; empty without chains

    int Count() const { return edges.empty() ? 0 : static_cast<int>(edges.size()) - 1; }
    // The bin of `length`, or -1 outside the bins.
    int BinOf(int length) const;
};

LengthBins BinsFor(long chains, int first, int last);

// The chains of at least `first` beads in `counts` (counts[x]: chains of x
// beads) as a fraction of all of them, per bin and divided by the bin's
// width: the number fraction per length, comparable with a law's number
// fraction at each length. Chains beyond the last bin count in the total
// and in no bin. All zero without chains.
std::vector<double> FractionPerLength(const std::vector<long>& counts, const LengthBins& bins);

// The cumulative weight fraction at each length 0 .. last of the chains of
// at least `first` beads: the beads in chains of that length or shorter,
// over the beads in all of them. Empty without chains.
std::vector<double> CumulativeWeight(const std::vector<long>& counts, int first, int last);
// The same of a law's number fractions by length (fractions[x] at length x).
std::vector<double> CumulativeWeightOfFractions(const std::vector<double>& fractions, int first, int last);

// The shortest length from `first` on by which the law's number fractions
// (fractions[x] at length x) have gathered `share` of their sum; the last
// length when they never do.
int LengthHolding(const std::vector<double>& fractions, int first, double share);
