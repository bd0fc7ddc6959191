#include "sim/TwistKernel.hpp"

#include "sim/KernelChoice.hpp"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TAVIR_X86 1
#endif

// The twist of std::mt19937 (the 32-bit Mersenne Twister): word k becomes
// word k + 397 (mod 624) xor the twisted join of the top bit of word k and the
// low 31 bits of word k + 1. Words 0 to 226 read words 397 on, not yet
// twisted; words 227 to 622 read words 0 on, already twisted; word 623 reads
// word 0 and word 396, both twisted. Both reads lie at least 227 words back
// or ahead, so 4 or 8 neighbouring words twist together.

namespace {

constexpr int n = 624;
constexpr int m = 397;
constexpr int firstRun = n - m;  // words 0 .. 226 read words not yet twisted
constexpr std::uint32_t upperMask = 0x80000000u;
constexpr std::uint32_t lowerMask = 0x7fffffffu;
constexpr std::uint32_t matrix = 0x9908b0dfu;  // the twist's constant a
// Tempering: shifts u, s, t, l and masks d, b, c of mt19937.
constexpr std::uint32_t temperB = 0x9d2c5680u;
constexpr std::uint32_t temperC = 0xefc60000u;

inline std::uint32_t Twisted(std::uint32_t word, std::uint32_t following, std::uint32_t far) {
    const std::uint32_t y = (word & upperMask) | (following & lowerMask);
    return far ^ (y >> 1) ^ ((y & 1u) ? matrix : 0u);
}

inline std::uint32_t Tempered(std::uint32_t z) {
    z ^= z >> 11;
    z ^= (z << 7) & temperB;
    z ^= (z << 15) & temperC;
    z ^= z >> 18;
    return z;
}

inline void TwistWord(std::uint32_t* state, std::uint32_t* tempered, int k) {
    const int far = k < firstRun ? k + m : k - firstRun;
    state[k] = Twisted(state[k], state[(k + 1) % n], state[far]);
    tempered[k] = Tempered(state[k]);
}

void TwistPortable(std::uint32_t* state, std::uint32_t* tempered) {
    for (int k = 0; k < n; ++k) TwistWord(state, tempered, k);
}

#ifdef TAVIR_X86

// The twist of the whole block, Lanes::width neighbouring words at a time by
// Lanes::Twist, and the words left over at the end of each run one at a time.
// It is inlined into each kernel, and so compiled for the kernel's
// instructions.
template <class Lanes>
__attribute__((always_inline)) inline void TwistInLanes(std::uint32_t* state, std::uint32_t* tempered) {
    constexpr int width = Lanes::width;
    int k = 0;
    for (; k + width <= firstRun; k += width) Lanes::Twist(state, tempered, k, k + m);
    for (; k < firstRun; ++k) TwistWord(state, tempered, k);
    for (; k + width <= n - 1; k += width) Lanes::Twist(state, tempered, k, k - firstRun);
    for (; k < n; ++k) TwistWord(state, tempered, k);
}

// Words [k, k + 4): the twist of TwistWord, 4 lanes at a time.
inline __m128i Twisted4(__m128i word, __m128i following, __m128i far) {
    const __m128i y = _mm_or_si128(_mm_and_si128(word, _mm_set1_epi32(static_cast<int>(upperMask))),
                                   _mm_and_si128(following, _mm_set1_epi32(static_cast<int>(lowerMask))));
    const __m128i odd = _mm_sub_epi32(_mm_setzero_si128(), _mm_and_si128(y, _mm_set1_epi32(1)));
    const __m128i magic = _mm_and_si128(odd, _mm_set1_epi32(static_cast<int>(matrix)));
    return _mm_xor_si128(_mm_xor_si128(far, _mm_srli_epi32(y, 1)), magic);
}

inline __m128i Tempered4(__m128i z) {
    z = _mm_xor_si128(z, _mm_srli_epi32(z, 11));
    z = _mm_xor_si128(z, _mm_and_si128(_mm_slli_epi32(z, 7), _mm_set1_epi32(static_cast<int>(temperB))));
    z = _mm_xor_si128(z, _mm_and_si128(_mm_slli_epi32(z, 15), _mm_set1_epi32(static_cast<int>(temperC))));
    return _mm_xor_si128(z, _mm_srli_epi32(z, 18));
}

inline __m128i Load4(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store4(std::uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// SSE2 is part of every x86-64 processor.
class Sse2Lanes {
public:
    static constexpr int width = 4;
    // Twists words [k, k + 4), whose far words start at `far`, and writes their tempered output.
    static void Twist(std::uint32_t* state, std::uint32_t* tempered, int k, int far) {
        const __m128i w = Twisted4(Load4(state + k), Load4(state + k + 1), Load4(state + far));
        Store4(state + k, w);
        Store4(tempered + k, Tempered4(w));
    }
};

void TwistSse2(std::uint32_t* state, std::uint32_t* tempered) { TwistInLanes<Sse2Lanes>(state, tempered); }

#define TAVIR_AVX2 __attribute__((target("avx2")))

TAVIR_AVX2 inline __m256i Twisted8(__m256i word, __m256i following, __m256i far) {
    const __m256i y = _mm256_or_si256(_mm256_and_si256(word, _mm256_set1_epi32(static_cast<int>(upperMask))),
                                      _mm256_and_si256(following, _mm256_set1_epi32(static_cast<int>(lowerMask))));
    const __m256i odd = _mm256_sub_epi32(_mm256_setzero_si256(), _mm256_and_si256(y, _mm256_set1_epi32(1)));
    const __m256i magic = _mm256_and_si256(odd, _mm256_set1_epi32(static_cast<int>(matrix)));
    return _mm256_xor_si256(_mm256_xor_si256(far, _mm256_srli_epi32(y, 1)), magic);
}

TAVIR_AVX2 inline __m256i Tempered8(__m256i z) {
    z = _mm256_xor_si256(z, _mm256_srli_epi32(z, 11));
    z = _mm256_xor_si256(z, _mm256_and_si256(_mm256_slli_epi32(z, 7), _mm256_set1_epi32(static_cast<int>(temperB))));
    z = _mm256_xor_si256(z,
                         _mm256_and_si256(_mm256_slli_epi32(z, 15), _mm256_set1_epi32(static_cast<int>(temperC))));
    return _mm256_xor_si256(z, _mm256_srli_epi32(z, 18));
}

TAVIR_AVX2 inline __m256i Load8(const std::uint32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
TAVIR_AVX2 inline void Store8(std::uint32_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

class Avx2Lanes {
public:
    static constexpr int width = 8;
    // Twists words [k, k + 8), whose far words start at `far`, and writes their tempered output.
    TAVIR_AVX2 static void Twist(std::uint32_t* state, std::uint32_t* tempered, int k, int far) {
        const __m256i w = Twisted8(Load8(state + k), Load8(state + k + 1), Load8(state + far));
        Store8(state + k, w);
        Store8(tempered + k, Tempered8(w));
    }
};

TAVIR_AVX2 void TwistAvx2(std::uint32_t* state, std::uint32_t* tempered) { TwistInLanes<Avx2Lanes>(state, tempered); }

#endif

}  // namespace

const TwistKernel twistKernels[] = {
    {"portable", TwistPortable, RunsAnywhere},
#ifdef TAVIR_X86
    {"sse2", TwistSse2, HasSse2},
    {"avx2", TwistAvx2, HasAvx2},
#endif
};
const int twistKernelCount = static_cast<int>(sizeof twistKernels / sizeof twistKernels[0]);

const TwistKernel& ChosenTwistKernel() {
    static const TwistKernel& chosen = ChosenKernel(twistKernels, twistKernelCount);
    return chosen;
}
