#include "sim/PolarKernel.hpp"

#include <cmath>

#include "sim/KernelChoice.hpp"
#include "sim/LogarithmLanes.hpp"
#include "sim/PolarMethod.hpp"

#if defined(__x86_64__)
#include <immintrin.h>
#define TAVIR_X86_64 1
#endif

// Built with -ffp-contract=off (sim/CMakeLists.txt), as PolarNormal.cpp is:
// every product is rounded before it is added.
#ifdef __FAST_MATH__
#error "PolarKernels.cpp must be built without -ffast-math: its values must be the same on every processor"
#endif

// No vector crosses a call in this file: the kernels take pointers, and the
// lanes' helpers are always inlined into them (DoubleLanes.hpp), so GCC's
// note that a wide vector passed by value changes the calling convention of
// code without AVX does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

// Every kernel computes the same IEEE operations on each point; they differ
// in how many points one instruction takes. A kernel for wider instructions
// never calls code compiled for narrower ones: its leftover points run
// through the same inlined steps in its own instructions. Code for SSE run
// while the upper halves of the AVX registers are in use pays a penalty on
// some processors at every instruction, so each AVX2 kernel leaves them
// cleared on every way out (the compiler's vzeroupper before its returns;
// tests/sim/avx_upper_state.py checks the machine code).

namespace {

// The points from c on, one at a time, as PolarKernel::points describes.
__attribute__((always_inline)) inline int PointsOneByOne(const std::uint32_t* words, int c, int count, int wanted,
                                                         double* x, double* y, double* r2, int& kept) {
    for (; c < count && kept < wanted; ++c) {
        const std::uint32_t* w = words + 4 * c;
        const double px = PolarCoordinate(w[0], w[1]);
        const double py = PolarCoordinate(w[2], w[3]);
        const double pr2 = px * px + py * py;
        x[kept] = px;
        y[kept] = py;
        r2[kept] = pr2;
        kept += InsideUnitCircle(pr2) ? 1 : 0;
    }
    return c;
}

// Stores the first `stored` lanes of `lanes` at `to`, one by one when not
// all, written out so that no call to the C library's memcpy stands for them.
template <class Lanes>
__attribute__((always_inline)) inline void StoreLanes(const typename Lanes::Double& lanes, double* to, int stored) {
    static_assert(Lanes::width <= 4, "a group stores at most 4 lanes");
    if (stored == Lanes::width) {
        __builtin_memcpy(to, &lanes, sizeof lanes);
        return;
    }
    switch (stored) {
    case 3: to[2] = lanes[2 % Lanes::width]; [[fallthrough]];
    case 2: to[1] = lanes[1 % Lanes::width]; [[fallthrough]];
    case 1: to[0] = lanes[0]; break;
    default: break;
    }
}

// The factor of a squared radius in each lane: its logarithm, then
// sqrt(-2 log / r2), the square root by Steps::Root, as PolarFactor computes
// it. Steps gives the kernel's instructions for the table reads, the test of
// a whole mask (DoubleLanes.hpp) and the square root.
template <class Lanes, class Steps>
class FactorOf {
public:
    __attribute__((always_inline)) static void Of(const typename Lanes::Double& radii, typename Lanes::Double& f) {
        typename Lanes::Double logs;
        LogarithmOfLanes<Lanes, Steps>(radii, logs);
        const typename Lanes::Double quotient = -2.0 * logs / radii;
        Steps::Root(quotient, f);
    }
};

template <class Lanes, class Steps>
class LogarithmOf {
public:
    __attribute__((always_inline)) static void Of(const typename Lanes::Double& x, typename Lanes::Double& out) {
        LogarithmOfLanes<Lanes, Steps>(x, out);
    }
};

// out[i] = Step::Of(in[i]) for i < count, `Lanes` lanes at a time; the lanes
// after the last value of a short group are filled with 1 and not stored.
template <class Lanes, class Step>
__attribute__((always_inline)) inline void InLanes(const double* in, int count, double* out) {
    using Double = typename Lanes::Double;
    constexpr int width = Lanes::width;
    int i = 0;
    for (; i + width <= count; i += width) {
        Double group;
        __builtin_memcpy(&group, in + i, sizeof group);
        Double result;
        Step::Of(group, result);
        StoreLanes<Lanes>(result, out + i, width);
    }
    if (i == count) return;
    Double group;
    for (int l = 0; l < width; ++l) group[l] = i + l < count ? in[i + l] : 1.0;
    Double result;
    Step::Of(group, result);
    StoreLanes<Lanes>(result, out + i, count - i);
}

int PointsPortable(const std::uint32_t* words, int count, int wanted, double* x, double* y, double* r2, int& kept) {
    return PointsOneByOne(words, 0, count, wanted, x, y, r2, kept);
}

using OneLane = DoubleLanes<1>;

class PortableSteps : public lanes::PlainSteps<OneLane> {
public:
    static void Root(const OneLane::Double& q, OneLane::Double& root) { root[0] = std::sqrt(q[0]); }
};

void FactorsPortable(const double* r2, int count, double* f) {
    InLanes<OneLane, FactorOf<OneLane, PortableSteps>>(r2, count, f);
}

void LogarithmsPortable(const double* x, int count, double* out) {
    InLanes<OneLane, LogarithmOf<OneLane, PortableSteps>>(x, count, out);
}

#ifdef TAVIR_X86_64

// The last points of a run that ends at the lane of the last point wanted:
// `mask` holds the accepted lanes of the group, `need` of them are wanted.
inline int LaneOfLastWanted(unsigned mask, int need) {
    int lane = 0;
    for (; need > 0; --need) {
        lane = __builtin_ctz(mask);
        mask &= mask - 1;
    }
    return lane;
}

// SSE2 is part of every x86-64 processor. The canonical doubles of two
// 64-bit lanes, each a low word and the high word above it, exactly as
// CanonicalDouble: each half becomes a double exactly (its bits under the
// exponent of 2^52, less 2^52), the high one times 2^32 exactly, and only
// their sum rounds.
inline __m128d Canonical2(__m128i lanes) {
    const __m128i exponent52 = _mm_set1_epi64x(0x4330000000000000LL);  // the bits of 2^52
    const __m128d twoTo52 = _mm_set1_pd(4503599627370496.0);
    const __m128i low = _mm_and_si128(lanes, _mm_set1_epi64x(0xffffffffLL));
    const __m128i high = _mm_srli_epi64(lanes, 32);
    const __m128d lowD = _mm_sub_pd(_mm_castsi128_pd(_mm_or_si128(low, exponent52)), twoTo52);
    const __m128d highD = _mm_sub_pd(_mm_castsi128_pd(_mm_or_si128(high, exponent52)), twoTo52);
    const __m128d sum = _mm_add_pd(lowD, _mm_mul_pd(highD, _mm_set1_pd(4294967296.0)));
    const __m128d u = _mm_mul_pd(sum, _mm_set1_pd(1.0 / 18446744073709551616.0));
    // u >= 1 only when the sum rounded up to 2^64; every other u is at most 1 - 2^-53.
    return _mm_min_pd(u, _mm_set1_pd(1.0 - 1.0 / 9007199254740992.0));
}

// Two points at a time: the words of each make two 64-bit lanes, x and y.
// Each lane is stored at the end of the kept points, which move past it if
// it is accepted.
int PointsSse2(const std::uint32_t* words, int count, int wanted, double* x, double* y, double* r2, int& kept) {
    const __m128d two = _mm_set1_pd(2.0);
    const __m128d one = _mm_set1_pd(1.0);
    const __m128d zero = _mm_setzero_pd();
    int c = 0;
    for (; c + 2 <= count; c += 2) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words + 4 * c));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words + 4 * c + 4));
        const __m128d a = _mm_sub_pd(_mm_mul_pd(two, Canonical2(first)), one);   // x0 y0
        const __m128d b = _mm_sub_pd(_mm_mul_pd(two, Canonical2(second)), one);  // x1 y1
        const __m128d xs = _mm_unpacklo_pd(a, b);
        const __m128d ys = _mm_unpackhi_pd(a, b);
        const __m128d rs = _mm_add_pd(_mm_mul_pd(xs, xs), _mm_mul_pd(ys, ys));
        // Accepted: not (r2 > 1 or r2 == 0), the polar method's test word for word.
        const __m128d inside = _mm_and_pd(_mm_cmpngt_pd(rs, one), _mm_cmpneq_pd(rs, zero));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_pd(inside));
        const int accepted = __builtin_popcount(mask);
        _mm_storel_pd(x + kept, xs);
        _mm_storel_pd(y + kept, ys);
        _mm_storel_pd(r2 + kept, rs);
        const int afterFirst = kept + static_cast<int>(mask & 1u);
        _mm_storeh_pd(x + afterFirst, xs);
        _mm_storeh_pd(y + afterFirst, ys);
        _mm_storeh_pd(r2 + afterFirst, rs);
        if (kept + accepted >= wanted) {
            const int lane = LaneOfLastWanted(mask, wanted - kept);
            kept = wanted;
            return c + lane + 1;
        }
        kept += accepted;
    }
    return PointsOneByOne(words, c, count, wanted, x, y, r2, kept);
}

using TwoLanes = DoubleLanes<2>;

// SSE2 has no gather: the table is read lane by lane.
class Sse2Steps : public lanes::PlainSteps<TwoLanes> {
public:
    static bool All(const TwoLanes::Mask& mask) { return _mm_movemask_pd(reinterpret_cast<const __m128d&>(mask)) == 3; }
    static void Root(const TwoLanes::Double& q, TwoLanes::Double& root) { root = _mm_sqrt_pd(q); }
};

void FactorsSse2(const double* r2, int count, double* f) { InLanes<TwoLanes, FactorOf<TwoLanes, Sse2Steps>>(r2, count, f); }

void LogarithmsSse2(const double* x, int count, double* out) {
    InLanes<TwoLanes, LogarithmOf<TwoLanes, Sse2Steps>>(x, count, out);
}

#define TAVIR_AVX2 __attribute__((target("avx2")))

// Canonical2 four lanes at a time.
TAVIR_AVX2 inline __m256d Canonical4(__m256i lanes) {
    const __m256i exponent52 = _mm256_set1_epi64x(0x4330000000000000LL);  // the bits of 2^52
    const __m256d twoTo52 = _mm256_set1_pd(4503599627370496.0);
    const __m256i low = _mm256_and_si256(lanes, _mm256_set1_epi64x(0xffffffffLL));
    const __m256i high = _mm256_srli_epi64(lanes, 32);
    const __m256d lowD = _mm256_sub_pd(_mm256_castsi256_pd(_mm256_or_si256(low, exponent52)), twoTo52);
    const __m256d highD = _mm256_sub_pd(_mm256_castsi256_pd(_mm256_or_si256(high, exponent52)), twoTo52);
    const __m256d sum = _mm256_add_pd(lowD, _mm256_mul_pd(highD, _mm256_set1_pd(4294967296.0)));
    const __m256d u = _mm256_mul_pd(sum, _mm256_set1_pd(1.0 / 18446744073709551616.0));
    return _mm256_min_pd(u, _mm256_set1_pd(1.0 - 1.0 / 9007199254740992.0));
}

// For each of the 16 masks of accepted lanes among 4, the 32-bit halves of
// the accepted lanes in order, for a permutation that moves them to the
// front.
class Compaction {
public:
    alignas(32) int index[16][8];
};

constexpr Compaction MakeCompaction() {
    Compaction t{};
    for (int mask = 0; mask < 16; ++mask) {
        int to = 0;
        for (int lane = 0; lane < 4; ++lane)
            if (mask & (1 << lane)) {
                t.index[mask][2 * to] = 2 * lane;
                t.index[mask][2 * to + 1] = 2 * lane + 1;
                ++to;
            }
    }
    return t;
}

constexpr Compaction compaction = MakeCompaction();

TAVIR_AVX2 inline __m256d Compacted(__m256d v, __m256i order) {
    return _mm256_castps_pd(_mm256_permutevar8x32_ps(_mm256_castpd_ps(v), order));
}

// Two points' four words make four 64-bit lanes: x of the first, y of the
// first, x of the second, y of the second. Four points are tested at once;
// the accepted ones are moved to the front of their vectors, which are stored
// whole at the end of the kept points.
TAVIR_AVX2 int PointsAvx2(const std::uint32_t* words, int count, int wanted, double* x, double* y, double* r2,
                          int& kept) {
    const __m256d two = _mm256_set1_pd(2.0);
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d zero = _mm256_setzero_pd();
    int c = 0;
    for (; c + 4 <= count; c += 4) {
        const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(words + 4 * c));
        const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(words + 4 * c + 8));
        const __m256d a = _mm256_sub_pd(_mm256_mul_pd(two, Canonical4(first)), one);   // x0 y0 x1 y1
        const __m256d b = _mm256_sub_pd(_mm256_mul_pd(two, Canonical4(second)), one);  // x2 y2 x3 y3
        // x0 x2 x1 x3 and y0 y2 y1 y3, then back to point order.
        const __m256d xs = _mm256_permute4x64_pd(_mm256_unpacklo_pd(a, b), 0xd8);
        const __m256d ys = _mm256_permute4x64_pd(_mm256_unpackhi_pd(a, b), 0xd8);
        const __m256d rs = _mm256_add_pd(_mm256_mul_pd(xs, xs), _mm256_mul_pd(ys, ys));
        const __m256d inside = _mm256_and_pd(_mm256_cmp_pd(rs, one, _CMP_NGT_UQ), _mm256_cmp_pd(rs, zero, _CMP_NEQ_UQ));
        const unsigned mask = static_cast<unsigned>(_mm256_movemask_pd(inside));
        const __m256i order = _mm256_load_si256(reinterpret_cast<const __m256i*>(compaction.index[mask]));
        _mm256_storeu_pd(x + kept, Compacted(xs, order));
        _mm256_storeu_pd(y + kept, Compacted(ys, order));
        _mm256_storeu_pd(r2 + kept, Compacted(rs, order));
        const int accepted = __builtin_popcount(mask);
        if (kept + accepted >= wanted) {
            // The run ends at the lane of the last point wanted.
            const int lane = LaneOfLastWanted(mask, wanted - kept);
            kept = wanted;
            return c + lane + 1;
        }
        kept += accepted;
    }
    return PointsOneByOne(words, c, count, wanted, x, y, r2, kept);
}

using FourLanes = DoubleLanes<4>;

// Not inlined into the lanes' templates, which are compiled for any
// processor, but into the AVX2 kernels that inline those templates.
class Avx2Steps {
public:
    TAVIR_AVX2 static void Gather(const double* table, const FourLanes::Bits& index, FourLanes::Double& out) {
        out = _mm256_i64gather_pd(table, reinterpret_cast<const __m256i&>(index), 8);
    }
    TAVIR_AVX2 static bool All(const FourLanes::Mask& mask) {
        return _mm256_movemask_pd(reinterpret_cast<const __m256d&>(mask)) == 15;
    }
    TAVIR_AVX2 static void Root(const FourLanes::Double& q, FourLanes::Double& root) { root = _mm256_sqrt_pd(q); }
};

TAVIR_AVX2 void FactorsAvx2(const double* r2, int count, double* f) {
    InLanes<FourLanes, FactorOf<FourLanes, Avx2Steps>>(r2, count, f);
}

TAVIR_AVX2 void LogarithmsAvx2(const double* x, int count, double* out) {
    InLanes<FourLanes, LogarithmOf<FourLanes, Avx2Steps>>(x, count, out);
}

#endif

}  // namespace

const PolarKernel polarKernels[] = {
    {"portable", PointsPortable, FactorsPortable, LogarithmsPortable, RunsAnywhere},
#ifdef TAVIR_X86_64
    {"sse2", PointsSse2, FactorsSse2, LogarithmsSse2, HasSse2},
    {"avx2", PointsAvx2, FactorsAvx2, LogarithmsAvx2, HasAvx2},
#endif
};
const int polarKernelCount = static_cast<int>(sizeof polarKernels / sizeof polarKernels[0]);

const PolarKernel& ChosenPolarKernel() {
    static const PolarKernel& chosen = ChosenKernel(polarKernels, polarKernelCount);
    return chosen;
}
