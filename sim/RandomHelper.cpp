#include "RandomHelper.hpp"

#include "InitOrder.hpp"

std::random_device rd TAVIR_INIT_RANDOM("/dev/urandom");
std::mt19937 twister TAVIR_INIT_RANDOM(rd());
std::normal_distribution<double> normal TAVIR_INIT_RANDOM(0.0, 1.0);
std::uniform_real_distribution<double> uniform TAVIR_INIT_RANDOM(0.0, 1.0);
