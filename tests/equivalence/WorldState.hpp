#pragma once

#include <random>
#include <string>
#include <vector>

#include "sim/Simulation.hpp"

// The random source as a value, so two worlds can run from the same stream
// one after the other: Capture() takes the globals' state, Install() puts it
// back.
class RandomState {
public:
    std::mt19937 engine;
    std::normal_distribution<double> normalDraws;
    std::uniform_real_distribution<double> uniformDraws;

    static RandomState Seeded(unsigned seed);
    static RandomState Capture();
    void Install() const;
};

// Everything a run can change: coordinates, bonds by bead index, roles and
// chain numbers, and the random source (compared through its engine and the
// next draws it would give).
class WorldState {
public:
    std::vector<double> x;
    std::vector<double> y;
    std::vector<int> next;
    std::vector<int> prev;
    std::vector<bool> active;
    std::vector<int> chainID;
    std::mt19937 engine;
    std::vector<double> nextDraws;

    static WorldState Of(const Simulation& sim, const RandomState& random);
};

// Empty when both states are the same bit for bit; otherwise the first
// difference found.
std::string FirstDifference(const WorldState& expected, const WorldState& actual);

// Deep copy of a world's beads and settings into another Simulation.
void CopyWorld(const Simulation& from, Simulation& to);
