#pragma once

#include <random>

// The normal draws of the programs' stream, written plainly, one at a time,
// as the polar method defines them: x and y, each 2 u - 1 from a canonical
// double of the standard's generate_canonical<double, 53> (x first), drawn
// again until s = x^2 + y^2 lies in (0, 1]; then f = sqrt(-2 log(s) / s), y f
// is returned and x f kept for the next call, each times the standard
// deviation plus the mean. A reference for the product's fast forms
// (BlockTwister, PolarNormal, its kernels), independent of their code but for
// the logarithm: by default the project's own (Logarithm.hpp, tested on its
// own against a long double reference); given the C library's log, it is
// the standard library's std::normal_distribution<double>, value for value.
// Built with -ffp-contract=off, as the product's normal draws are.
class PlainPolarNormal {
public:
    using Log = double (*)(double);

    double mean = 0;
    double stddev = 1;
    Log log;
    double kept = 0;  // x f of the last pair, not yet returned
    bool hasKept = false;
    double lastS = 0;  // the s of the last pair drawn

    explicit PlainPolarNormal(Log logarithm = nullptr, double mu = 0, double sigma = 1);

    double operator()(std::mt19937& engine);
    void reset() { hasKept = false; }
};
