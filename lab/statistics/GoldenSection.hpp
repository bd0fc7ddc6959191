#pragma once

#include <functional>

// The maximum of f on [low, high], where f has one maximum there, by
// golden-section search: each step keeps the part of the range that holds
// the larger of two inner values and narrows it by 0.618. It takes at most
// `steps` steps and stops once the range is no wider than `width`. Returns
// the middle of the last range; `best` is the larger of the last two values.
double GoldenSectionMaximum(double low, double high, const std::function<double(double)>& f, int steps, double width,
                            double& best);
