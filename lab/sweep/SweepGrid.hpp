#pragma once

#include <string>
#include <utility>
#include <vector>

#include "lab/sweep/SweepAxis.hpp"

// One setting of a sweep: the options it overrides, in the order the axes
// were given, each as (name, value text).
struct SweepPoint {
    std::vector<std::pair<std::string, std::string>> overrides;

    // Its folder inside the run's folder: "unbonding=50", or
    // "energy=20_unbonding=50" for two axes; empty for a run without a sweep,
    // whose files go directly into the run's folder.
    std::string FolderName() const;
};

// Every combination of the axes' values, the first axis varying slowest.
// No axes gives one point that overrides nothing. Two axes of the same name
// throw std::invalid_argument.
std::vector<SweepPoint> SweepGrid(const std::vector<SweepAxis>& axes);

// The most settings one sweep may have.
constexpr std::size_t maxSweepSettings = 100000;
