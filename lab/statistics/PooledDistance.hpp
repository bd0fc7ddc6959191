#pragma once

#include <vector>

// The total variation distance of two chain-length histograms (counts[x]:
// chains of x beads), each as number fractions of its own chains: half the
// summed absolute difference of the fractions. Length 0 holds no chain and is
// passed over; lengths past a histogram's end count 0 there. NaN when either
// holds no chain.
double PooledDistance(const std::vector<long>& a, const std::vector<long>& b);
