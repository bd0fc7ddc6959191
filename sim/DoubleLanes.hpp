#pragma once

#include <cstdint>

// N doubles side by side, as the compilers' vector types (GCC's and clang's
// vector extensions): +, -, *, / and the comparisons act lane by lane with the
// IEEE rounding of one double, so a computation written once on DoubleLanes
// gives the same bits in every width. Compiled inside a function for a wider
// instruction set (target("avx2")), 4 lanes become one register; the 1-lane
// form is plain scalar code for any processor. Lanes are passed by
// reference: a vector passed by value would change the calling convention
// between functions compiled for different instruction sets.
template <int N>
class DoubleLanes;

#define TAVIR_DOUBLE_LANES(count)                                                                   \
    template <>                                                                                     \
    class DoubleLanes<count> {                                                                      \
    public:                                                                                         \
        static constexpr int width = count;                                                         \
        typedef double Double __attribute__((vector_size(8 * count)));                              \
        typedef std::uint64_t Bits __attribute__((vector_size(8 * count)));                         \
        typedef std::int64_t Mask __attribute__((vector_size(8 * count))); /* all ones: true */    \
    }

TAVIR_DOUBLE_LANES(1);
TAVIR_DOUBLE_LANES(2);
TAVIR_DOUBLE_LANES(4);

#undef TAVIR_DOUBLE_LANES

// The helpers below are always inlined, so no vector ever crosses a call:
// the compilers' warning that a wide vector passed or returned by value
// changes the calling convention does not apply to them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

namespace lanes {

// The same bits as another vector type of the same size (the vector
// extensions' cast, which reinterprets, unlike __builtin_convertvector).
template <class To, class From>
__attribute__((always_inline)) inline To BitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From), "a bit cast keeps the size");
    return (To)from;
}

// Each lane of `mask` picks the lane of `yes` (all ones) or of `no` (zero).
template <class Lanes>
__attribute__((always_inline)) inline typename Lanes::Double Select(const typename Lanes::Mask& mask,
                                                                    const typename Lanes::Double& yes,
                                                                    const typename Lanes::Double& no) {
    using Bits = typename Lanes::Bits;
    const Bits m = BitCast<Bits>(mask);
    return BitCast<typename Lanes::Double>((m & BitCast<Bits>(yes)) | (~m & BitCast<Bits>(no)));
}

// The two steps whose best instructions depend on the width and the
// processor, in their plain form for any width: the table read of each lane
// and the test that every lane of a mask is set. A kernel may give its own
// (a gather instruction, a mask extracted at once); they read the same
// values and give the same answers.
template <class Lanes>
class PlainSteps {
public:
    // Lane l of `out` is table[index[l]].
    __attribute__((always_inline)) static void Gather(const double* table, const typename Lanes::Bits& index,
                                                      typename Lanes::Double& out) {
        for (int l = 0; l < Lanes::width; ++l) out[l] = table[index[l]];
    }
    __attribute__((always_inline)) static bool All(const typename Lanes::Mask& mask) {
        bool all = true;
        for (int l = 0; l < Lanes::width; ++l) all = all && mask[l] != 0;
        return all;
    }
};

}  // namespace lanes

#pragma GCC diagnostic pop
