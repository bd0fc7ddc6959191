/*
 * Defines the program's random objects; `rd` must be constructed before `twister`, which it seeds.
 */
#include "sim/RandomHelper.hpp"

#include "sim/InitOrder.hpp"

std::random_device rd TAVIR_INIT_RANDOM("/dev/urandom");
BlockTwister twister TAVIR_INIT_RANDOM(rd());
PolarNormal normal TAVIR_INIT_RANDOM(0.0, 1.0);
std::uniform_real_distribution<double> uniform TAVIR_INIT_RANDOM(0.0, 1.0);
