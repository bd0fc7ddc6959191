#pragma once

#include <cstdlib>

// Multiplies the soak tests' step counts. The test command runs them at 1;
// a person who wants a longer soak sets TAVIR_SOAK_SCALE (e.g. 20).
inline long SoakScale() {
    const char* text = std::getenv("TAVIR_SOAK_SCALE");
    const long scale = text ? std::atol(text) : 1;
    return scale > 0 ? scale : 1;
}

// Brownian steps from one reaction pass to the next, as in both programs.
constexpr int bondingSteps = 100;
