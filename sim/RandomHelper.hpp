#pragma once

#include <random>

#include "sim/BlockTwister.hpp"
#include "sim/PolarNormal.hpp"

// The program-wide random source. Every random draw of the program comes from
// `twister`, through `normal` (Brownian displacements) or `uniform` (placement
// and every reaction draw). `twister` is seeded once per program start from the
// entropy device, so runs are not reproducible; tests reseed it. The stream is
// that of std::mt19937 with std::uniform_real_distribution<double> and the
// polar method of std::normal_distribution<double> (the same draws in the
// same order, the second value of each pair kept), value for value but for
// the logarithm, which is the project's own (Logarithm.hpp), so that a seed
// gives the same bits on every processor; `twister` and `normal` make it
// fast (BlockTwister.hpp, PolarNormal.hpp), and convert to and from the
// standard's objects.
extern std::random_device rd;
extern BlockTwister twister;
extern PolarNormal normal;
extern std::uniform_real_distribution<double> uniform;
