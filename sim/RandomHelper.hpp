#pragma once

#include <random>

#include "sim/BlockTwister.hpp"
#include "sim/PolarNormal.hpp"

// The program-wide random source. Every random draw of the program comes from
// `twister`, through `normal` (Brownian displacements) or `uniform` (placement
// and every reaction draw). `twister` is seeded once per program start from the
// entropy device, so runs are not reproducible; tests reseed it. The stream is
// that of std::mt19937 with std::normal_distribution<double> and
// std::uniform_real_distribution<double>, value for value; `twister` and
// `normal` make it faster (BlockTwister.hpp, PolarNormal.hpp), and convert to
// and from the standard's objects.
extern std::random_device rd;
extern BlockTwister twister;
extern PolarNormal normal;
extern std::uniform_real_distribution<double> uniform;
