#pragma once

#include <vector>

// A figure across replicas: its mean, the standard error of that mean and the
// number of replicas that gave a value. NaN values (a figure with an empty
// denominator) are left out; with no values the mean is NaN, with one the
// standard error is NaN.
struct Estimate {
    double mean = 0;
    double standardError = 0;
    long count = 0;
};

Estimate EstimateOf(const std::vector<double>& values);
