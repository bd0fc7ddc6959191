#include "lab/well_mixed/ConversionStages.hpp"

#include <cmath>

int ConversionStageOf(long unreacted, long total) {
    if (total <= 0 || unreacted >= total) return 0;
    if (unreacted <= 0) return conversionStages - 1;
    // The largest s with (unreacted / total)^2 <= 2^-s: unreacted^2 2^s <= total^2.
    const unsigned __int128 left = static_cast<unsigned __int128>(unreacted) * static_cast<unsigned __int128>(unreacted);
    const unsigned __int128 all = static_cast<unsigned __int128>(total) * static_cast<unsigned __int128>(total);
    int stage = 0;
    while (stage + 1 < conversionStages && (left << (stage + 1)) <= all) ++stage;
    return stage;
}

// 1 - 2^(-s/2) from exact powers of two and one square root: these bounds
// label the stages in files and are never used to choose one.
double ConversionStageFrom(int stage) {
    if (stage <= 0) return 0;
    return 1 - std::ldexp(stage % 2 ? std::sqrt(0.5) : 1.0, -(stage / 2));
}

double ConversionStageTo(int stage) { return stage + 1 >= conversionStages ? 1 : ConversionStageFrom(stage + 1); }
