#pragma once

#include <random>

// The program-wide random source. Every random draw of the program comes from
// `twister`, through `normal` (Brownian displacements) or `uniform` (placement
// and every reaction draw). `twister` is seeded once per program start from the
// entropy device, so runs are not reproducible; tests reseed it.
extern std::random_device rd;
extern std::mt19937 twister;
extern std::normal_distribution<double> normal;
extern std::uniform_real_distribution<double> uniform;
