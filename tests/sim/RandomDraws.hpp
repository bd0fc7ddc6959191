#pragma once

// Repeatable random draws for the simulation tests. The product draws from the
// global `twister`; a test seeds it, runs the operation, and compares the engine
// with a private engine that made the draws the operation should have made.
#include <random>
#include <vector>

// Seeds `twister` and drops any value `normal` or `uniform` keeps cached.
void SeedRandom(unsigned seed);

// The first `count` normal or uniform draws of a fresh engine with this seed
// (the normal ones by the plain polar method, PlainPolarNormal.hpp).
std::vector<double> NormalDraws(unsigned seed, int count);
std::vector<double> UniformDraws(unsigned seed, int count);

// An engine with this seed after `count` normal draws.
std::mt19937 EngineAfterNormalDraws(unsigned seed, int count);

// How many uniform draws take a fresh engine with this seed to the state of
// `twister`; -1 if none up to `limit` does (the engine ran off elsewhere).
int UniformDrawsTaken(unsigned seed, int limit = 10000);
