#pragma once

#include <vector>

// The Kolmogorov distance between two chain-length distributions as weight
// fractions: the largest gap, over lengths L, between the fractions of the
// beads that lie in chains of L beads or fewer,
//   D = max_L | W_a(L) - W_b(L) |,  W(L) = sum_{x <= L} x n(x) / sum_x x n(x).
// Where total variation adds up every length's small difference, each
// blurred by the noise of a few chains, D looks at the cumulative shape, in
// which the noise of neighbouring lengths cancels: with some 80 chains over
// 100 lengths it tells apart distributions that total variation cannot.
// Weight fractions, since a long chain holds many beads: the shape where the
// beads are, not where the many short chains are.

// Of two histograms (counts[x]: chains of x beads; length 0 holds no chain);
// NaN when either holds no chain.
double WeightCdfDistance(const std::vector<long>& a, const std::vector<long>& b);

// Of a histogram against a law's number fractions by length (pmf[x], x = 0,
// 1, ...), the law's weight taken over the table; NaN when the histogram
// holds no chain or the law no weight.
double WeightCdfDistanceToLaw(const std::vector<long>& counts, const std::vector<double>& pmf);
