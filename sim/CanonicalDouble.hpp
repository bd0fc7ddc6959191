#pragma once

#include <cstdint>

// std::generate_canonical<double, 53> on a 32-bit engine, from the two words
// it takes, the first one drawn the low one: the 64-bit number they make,
// rounded once to a double (the high word times 2^32 and the low word are
// exact; only their sum rounds), times 2^-64, which is exact. A sum that
// rounds up to 2^64 gives 1, which the standard replaces with the largest
// double below 1.
inline double CanonicalDouble(std::uint32_t low, std::uint32_t high) {
    constexpr double twoTo32 = 4294967296.0;
    constexpr double twoToMinus64 = 1.0 / 18446744073709551616.0;
    constexpr double belowOne = 1.0 - 1.0 / 9007199254740992.0;  // 1 - 2^-53
    const double u = (static_cast<double>(low) + static_cast<double>(high) * twoTo32) * twoToMinus64;
    return u >= 1.0 ? belowOne : u;
}
