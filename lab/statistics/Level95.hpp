#pragma once

#include <vector>

// The 95 % level of a noise floor's draws: the smallest of the values with at
// least 95 % of them at or below it. NaN when there are none.
double Level95(std::vector<double> values);
