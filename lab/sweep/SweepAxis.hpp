#pragma once

#include <string>
#include <vector>

// One axis of a sweep: a numeric option, without its dashes, and the values it
// takes, as text ready to be parsed again as that option's value.
//
//   --sweep unbonding=0,25,50     three values as written
//   --sweep energy=10:40:10       10, 20, 30, 40 (start:stop:step, stop included)
//
// A malformed axis throws std::invalid_argument with a one-line message that
// names the problem.
struct SweepAxis {
    std::string name;
    std::vector<std::string> values;
};

// Parses NAME=v1,v2,... or NAME=start:stop:step. `numericOptions` lists the
// names the program accepts.
SweepAxis ParseSweepAxis(const std::string& text, const std::vector<std::string>& numericOptions);

// The most values one axis may expand to, so that a typing slip such as
// 0:100:0.0001 is refused instead of starting a million runs.
constexpr int maxAxisValues = 1000;
