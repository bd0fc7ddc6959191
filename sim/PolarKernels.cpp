#include "PolarKernel.hpp"

#include <cmath>

#include "CanonicalDouble.hpp"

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

void PointsPortable(const std::uint32_t* words, int count, double* x, double* y, double* r2) {
    for (int c = 0; c < count; ++c) {
        const std::uint32_t* w = words + 4 * c;
        x[c] = 2.0 * CanonicalDouble(w[0], w[1]) - 1.0;
        y[c] = 2.0 * CanonicalDouble(w[2], w[3]) - 1.0;
        r2[c] = x[c] * x[c] + y[c] * y[c];
    }
}

void FactorsPortable(const double* logR2, const double* r2, int count, double* f) {
    for (int i = 0; i < count; ++i) f[i] = std::sqrt(-2 * logR2[i] / r2[i]);
}

bool Always() { return true; }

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

// Two points' four words make four 64-bit lanes: x of the first, y of the
// first, x of the second, y of the second.
TAVIR_AVX2 void PointsAvx2(const std::uint32_t* words, int count, double* x, double* y, double* r2) {
    const __m256d two = _mm256_set1_pd(2.0);
    const __m256d one = _mm256_set1_pd(1.0);
    int c = 0;
    for (; c + 4 <= count; c += 4) {
        const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(words + 4 * c));
        const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(words + 4 * c + 8));
        const __m256d a = _mm256_sub_pd(_mm256_mul_pd(two, Canonical4(first)), one);   // x0 y0 x1 y1
        const __m256d b = _mm256_sub_pd(_mm256_mul_pd(two, Canonical4(second)), one);  // x2 y2 x3 y3
        // x0 x2 x1 x3 and y0 y2 y1 y3, then back to point order.
        const __m256d xs = _mm256_permute4x64_pd(_mm256_unpacklo_pd(a, b), 0xd8);
        const __m256d ys = _mm256_permute4x64_pd(_mm256_unpackhi_pd(a, b), 0xd8);
        _mm256_storeu_pd(x + c, xs);
        _mm256_storeu_pd(y + c, ys);
        _mm256_storeu_pd(r2 + c, _mm256_add_pd(_mm256_mul_pd(xs, xs), _mm256_mul_pd(ys, ys)));
    }
    PointsPortable(words + 4 * c, count - c, x + c, y + c, r2 + c);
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

bool HasAvx2() { return __builtin_cpu_supports("avx2"); }

#endif

}  // namespace

const PolarKernel polarKernels[] = {
    {"portable", PointsPortable, FactorsPortable, Always},
#ifdef TAVIR_X86_64
    {"avx2", PointsAvx2, FactorsAvx2, HasAvx2},
#endif
};
const int polarKernelCount = static_cast<int>(sizeof polarKernels / sizeof polarKernels[0]);

const PolarKernel& ChosenPolarKernel() {
    static const PolarKernel& chosen = []() -> const PolarKernel& {
#ifdef TAVIR_X86_64
        __builtin_cpu_init();  // the features may be asked for before the library's own start-up has run
#endif
        int best = 0;
        for (int i = 0; i < polarKernelCount; ++i)
            if (polarKernels[i].runsHere()) best = i;
        return polarKernels[best];
    }();
    return chosen;
}
