/*
 * Finds the peak of a single-peaked function at the cost of one new evaluation of f per step.
 */
#include "lab/statistics/GoldenSection.hpp"

#include <algorithm>
#include <cmath>

double GoldenSectionMaximum(double low, double high, const std::function<double(double)>& f, int steps, double width,
                            double& best) {
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    double a = high - ratio * (high - low), b = low + ratio * (high - low);
    double fa = f(a), fb = f(b);
    for (int step = 0; step < steps && high - low > width; ++step) {
        // The peak lies above a, so the old b becomes the new a and keeps its value: on [0, 1],
        // 0.618 is also the lower inner point of [0.382, 1].
        if (fa < fb) {
            low = a;
            a = b;
            fa = fb;
            b = low + ratio * (high - low);
            fb = f(b);
        } else {
            high = b;
            b = a;
            fb = fa;
            a = high - ratio * (high - low);
            fa = f(a);
        }
    }
    best = std::max(fa, fb);
    return (low + high) / 2;
}
