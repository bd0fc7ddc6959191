#include "sim/PolarKernel.hpp"

#include "sim/KernelChoice.hpp"
#include "sim/PolarMethod.hpp"

#if defined(__x86_64__)
#include <immintrin.h>
#define TAVIR_X86_64 1
#endif

// Built with -ffp-contract=off (sim/CMakeLists.txt), as PolarNormal.cpp is:
// every product is rounded before it is added.
#ifdef __FAST_MATH__
#error "PolarKernels.cpp must be built without -ffast-math: its values must be those of the standard library"
#endif

namespace {

int PointsPortable(const std::uint32_t* words, int count, int wanted, double* x, double* y, double* r2, int& kept) {
    int c = 0;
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

void FactorsPortable(const double* logR2, const double* r2, int count, double* f) {
    for (int i = 0; i < count; ++i) f[i] = PolarFactor(logR2[i], r2[i]);
}

#ifdef TAVIR_X86_64

#define TAVIR_AVX2 __attribute__((target("avx2")))

// The canonical doubles of four 64-bit lanes, each a low word and the high
// word above it, exactly as CanonicalDouble: each half becomes a double
// exactly (its bits under the exponent of 2^52, less 2^52), the high one times
// 2^32 exactly, and only their sum rounds.
TAVIR_AVX2 inline __m256d Canonical4(__m256i lanes) {
    const __m256i exponent52 = _mm256_set1_epi64x(0x4330000000000000LL);  // the bits of 2^52
    const __m256d twoTo52 = _mm256_set1_pd(4503599627370496.0);
    const __m256i low = _mm256_and_si256(lanes, _mm256_set1_epi64x(0xffffffffLL));
    const __m256i high = _mm256_srli_epi64(lanes, 32);
    const __m256d lowD = _mm256_sub_pd(_mm256_castsi256_pd(_mm256_or_si256(low, exponent52)), twoTo52);
    const __m256d highD = _mm256_sub_pd(_mm256_castsi256_pd(_mm256_or_si256(high, exponent52)), twoTo52);
    const __m256d sum = _mm256_add_pd(lowD, _mm256_mul_pd(highD, _mm256_set1_pd(4294967296.0)));
    const __m256d u = _mm256_mul_pd(sum, _mm256_set1_pd(1.0 / 18446744073709551616.0));
    // u >= 1 only when the sum rounded up to 2^64; every other u is at most 1 - 2^-53.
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
        // Accepted: not (r2 > 1 or r2 == 0), the standard's test word for word.
        const __m256d inside = _mm256_and_pd(_mm256_cmp_pd(rs, one, _CMP_NGT_UQ), _mm256_cmp_pd(rs, zero, _CMP_NEQ_UQ));
        const int mask = _mm256_movemask_pd(inside);
        const __m256i order = _mm256_load_si256(reinterpret_cast<const __m256i*>(compaction.index[mask]));
        _mm256_storeu_pd(x + kept, Compacted(xs, order));
        _mm256_storeu_pd(y + kept, Compacted(ys, order));
        _mm256_storeu_pd(r2 + kept, Compacted(rs, order));
        const int accepted = __builtin_popcount(static_cast<unsigned>(mask));
        if (kept + accepted >= wanted) {
            // The run ends at the lane of the last point wanted.
            unsigned rest = static_cast<unsigned>(mask);
            int lane = 0;
            for (int need = wanted - kept; need > 0; --need) {
                lane = __builtin_ctz(rest);
                rest &= rest - 1;
            }
            kept = wanted;
            return c + lane + 1;
        }
        kept += accepted;
    }
    return c + PointsPortable(words + 4 * c, count - c, wanted, x, y, r2, kept);
}

TAVIR_AVX2 void FactorsAvx2(const double* logR2, const double* r2, int count, double* f) {
    const __m256d minusTwo = _mm256_set1_pd(-2.0);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m256d q = _mm256_div_pd(_mm256_mul_pd(minusTwo, _mm256_loadu_pd(logR2 + i)), _mm256_loadu_pd(r2 + i));
        _mm256_storeu_pd(f + i, _mm256_sqrt_pd(q));
    }
    FactorsPortable(logR2 + i, r2 + i, count - i, f + i);
}

#endif

}  // namespace

const PolarKernel polarKernels[] = {
    {"portable", PointsPortable, FactorsPortable, RunsAnywhere},
#ifdef TAVIR_X86_64
    {"avx2", PointsAvx2, FactorsAvx2, HasAvx2},
#endif
};
const int polarKernelCount = static_cast<int>(sizeof polarKernels / sizeof polarKernels[0]);

const PolarKernel& ChosenPolarKernel() {
    static const PolarKernel& chosen = WidestKernelHere(polarKernels, polarKernelCount);
    return chosen;
}
