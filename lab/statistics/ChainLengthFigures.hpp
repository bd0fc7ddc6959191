#pragma once

#include <vector>

// Figures of a chain-length histogram (counts[x]: chains of x beads), over
// the chains of at least minLength beads. With no such chain every figure but
// the count is NaN.
struct ChainLengthFigures {
    double chains = 0;
    double numberAverage = 0;  // X_n = sum x n(x) / sum n(x)
    double weightAverage = 0;  // X_w = sum x^2 n(x) / sum x n(x)
    double dispersity = 0;     // PDI = X_w / X_n
    double longest = 0;
    double shortest = 0;
};

ChainLengthFigures FiguresOfLengths(const std::vector<long>& counts, int minLength = 1);

// Adds one chain of `length` beads to the histogram, growing it as needed.
void CountLength(std::vector<long>& counts, int length);

// Adds every chain of `histogram` to `counts`, growing it as needed: a sum of
// histograms, as pooled over replicas.
void AddHistogram(std::vector<long>& counts, const std::vector<long>& histogram);
