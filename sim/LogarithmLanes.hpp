#pragma once

#include <cfloat>
#include <cstdint>

#include "sim/DoubleLanes.hpp"
#include "sim/LogarithmTable.hpp"

// The natural logarithm of each lane, written once for every width (see
// Logarithm.hpp for the method and its accuracy). Only IEEE additions,
// subtractions and multiplications of doubles, exact integer operations on
// their bits and table reads: each lane's value is the same in every width,
// on every processor, from every compiler, provided no product is fused into
// a multiply-add and nothing is reordered. The files that include this
// header are built with -ffp-contract=off and say so with
// TAVIR_FP_CONTRACT_OFF (sim/CMakeLists.txt).
#ifndef TAVIR_FP_CONTRACT_OFF
#error "LogarithmLanes.hpp is included only by files built with -ffp-contract=off (TAVIR_FP_CONTRACT_OFF)"
#endif
#ifdef __FAST_MATH__
#error "LogarithmLanes.hpp must be built without -ffast-math"
#endif
#if FLT_EVAL_METHOD != 0
#error "LogarithmLanes.hpp needs doubles evaluated in double precision"
#endif

namespace logarithm {

constexpr int intervals = 1 << indexBits;
// The bits of 1 - 2^-10, half an interval below 1: subtracted from the bits
// of x, it leaves the exponent k in the top 12 bits and the interval in the
// next 8, with 1 in the middle of the first interval of its binade.
constexpr std::uint64_t intervalStart = 0x3feff80000000000ULL;
constexpr std::uint64_t exponentField = 0xfff0000000000000ULL;
// The low bits of the reduced argument m that m_low keeps: 9, as many as the
// scale has, so that m_high * c is exact.
constexpr std::uint64_t lowPart = 0x1ffULL;
// A 12-bit two's complement k, its sign bit flipped, under the exponent of
// 2^52 is the double 2^52 + 2048 + k.
constexpr std::uint64_t signOfExponent = 0x800ULL;
constexpr std::uint64_t bitsOfTwoTo52 = 0x4330000000000000ULL;
constexpr double twoTo52Plus2048 = 4503599627372544.0;
constexpr double smallestNormal = 0x1p-1022;
constexpr double subnormalScale = 0x1p54;
constexpr std::uint64_t bitsOfInfinity = 0x7ff0000000000000ULL;
constexpr std::uint64_t bitsOfNegativeInfinity = 0xfff0000000000000ULL;
constexpr std::uint64_t bitsOfQuietNan = 0x7ff8000000000000ULL;
// log(1 + r) - r = r^2 (-1/2 + r (1/3 + r (-1/4 + ...))), the series to r^8:
// its first term left out is below 2^-60 of the result for |r| < 2^-8.
constexpr double series3 = 1.0 / 3.0;
constexpr double series5 = 1.0 / 5.0;
constexpr double series6 = -1.0 / 6.0;
constexpr double series7 = 1.0 / 7.0;

}  // namespace logarithm

// Always inlined, so its vectors never cross a call (DoubleLanes.hpp).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

// log(2^k m) for x = 2^(k - bias) m in each lane, x positive and normal
// (`bias` is 0, or -54 where x was scaled from a subnormal).
template <class Lanes, class Steps>
__attribute__((always_inline)) inline void LogarithmOfNormal(const typename Lanes::Double& x,
                                                             const typename Lanes::Double& bias,
                                                             typename Lanes::Double& out) {
    using namespace logarithm;
    using Double = typename Lanes::Double;
    using Bits = typename Lanes::Bits;
    using lanes::BitCast;

    // x = 2^k m, with m in [1 - 2^-10, 2 - 2^-9), and the interval of m.
    const Bits bits = BitCast<Bits>(x);
    const Bits z = bits - intervalStart;
    const Double k = (BitCast<Double>(((z >> 52) ^ signOfExponent) | bitsOfTwoTo52) - twoTo52Plus2048) + bias;
    const Bits index = (z >> (52 - indexBits)) & static_cast<std::uint64_t>(intervals - 1);
    const Bits mBits = bits - (z & exponentField);
    const Double m = BitCast<Double>(mBits);
    const Double mHigh = BitCast<Double>(mBits & ~lowPart);
    const Double mLow = m - mHigh;  // exact

    // r = m c - 1, exactly: m_high c and m_low c are exact, m_high c - 1 is
    // exact, and their sum is a multiple of 2^-61 below 2^-8.
    Double c;
    Steps::Gather(scale, index, c);
    const Double r = (mHigh * c - 1.0) + mLow * c;

    // log x = k ln 2 + log(1 / c) + log(1 + r). The high parts are multiples
    // of 2^-42 and their sum is exact; high + r is split exactly into sum and
    // its rounding error (|high| >= |r| wherever high is not 0).
    Double offset;
    Steps::Gather(offsetHigh, index, offset);
    const Double high = k * ln2High + offset;
    Steps::Gather(offsetLow, index, offset);
    const Double low = k * ln2Low + offset;
    const Double series =
        (r * r) * (-0.5 + r * (series3 + r * (-0.25 + r * (series5 + r * (series6 + r * (series7 + r * -0.125))))));
    const Double sum = high + r;
    const Double sumError = (high - sum) + r;
    out = sum + (sumError + (low + series));
}

// out = log(x), lane by lane. Lanes that are all positive, normal and finite
// (every squared radius of the polar method) take the method alone; the
// others have subnormals scaled by 2^54 first and the special values put in
// after: log 0 = -infinity, log +infinity = +infinity, NaN for a negative x,
// and x itself, quieted, for NaN. Either way a lane's value is the same.
template <class Lanes, class Steps = lanes::PlainSteps<Lanes>>
__attribute__((always_inline)) inline void LogarithmOfLanes(const typename Lanes::Double& x,
                                                            typename Lanes::Double& out) {
    using namespace logarithm;
    using Double = typename Lanes::Double;
    using Bits = typename Lanes::Bits;
    using Mask = typename Lanes::Mask;
    using lanes::BitCast;
    using lanes::Select;

    const Double zero = Double{};
    const Double infinity = BitCast<Double>(Bits{} + bitsOfInfinity);
    if (Steps::All((x >= smallestNormal) & (x < infinity))) {
        LogarithmOfNormal<Lanes, Steps>(x, zero, out);
        return;
    }
    const Mask subnormal = x < smallestNormal;  // and 0 and the negatives; not NaN
    Double value;
    LogarithmOfNormal<Lanes, Steps>(Select<Lanes>(subnormal, x * subnormalScale, x),
                                    Select<Lanes>(subnormal, zero - 54.0, zero), value);
    const Double special =
        Select<Lanes>(x == 0.0, BitCast<Double>(Bits{} + bitsOfNegativeInfinity),
                      Select<Lanes>(x == infinity, infinity,
                                    Select<Lanes>(x < 0.0, BitCast<Double>(Bits{} + bitsOfQuietNan), x + x)));
    out = Select<Lanes>((x > 0.0) & (x < infinity), value, special);
}

#pragma GCC diagnostic pop
