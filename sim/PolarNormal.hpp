#pragma once

#include <random>

#include "sim/BlockTwister.hpp"

// Normal draws on a BlockTwister by the polar method of
// std::normal_distribution<double>: the same words make the same points, and
// an accepted point (x, y) gives y * f first and keeps x * f for the next
// draw, each then times the standard deviation plus the mean, with
// f = sqrt(-2 log(s) / s) and the project's own logarithm (Logarithm.hpp).
// reset() drops the kept value, as the standard's does; reseeding the engine
// leaves it. Fill makes many draws at once, the same values from the same
// words: the acceptance tests of a batch of points, then the factors of the
// accepted ones, logarithms included, several at a time (the batch's stages
// in PolarKernel.hpp). Every value is computed in PolarNormal.cpp,
// PolarKernels.cpp or Logarithm.cpp (with the steps of PolarMethod.hpp), all
// built without contraction into fused multiply-adds, so that no caller's
// flags change a value.
class PolarNormal {
public:
    using result_type = double;
    using param_type = std::normal_distribution<double>::param_type;

    param_type parameters;
    double saved = 0;  // x * f of the last pair, not yet returned
    bool savedAvailable = false;

    PolarNormal() = default;
    explicit PolarNormal(double mean, double stddev = 1.0) : parameters(mean, stddev) {}

    void reset() { savedAvailable = false; }
    double mean() const { return parameters.mean(); }
    double stddev() const { return parameters.stddev(); }
    param_type param() const { return parameters; }
    void param(const param_type& p) { parameters = p; }

    double operator()(BlockTwister& source);

    // The next `count` draws into `out`: the values, and the state left
    // behind, of `count` calls of operator().
    void Fill(BlockTwister& source, double* out, int count);

    // Through the standard's text form, which holds the kept value.
    PolarNormal& operator=(const std::normal_distribution<double>& other);
    operator std::normal_distribution<double>() const;
};
