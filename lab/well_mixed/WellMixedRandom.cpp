#include "lab/well_mixed/WellMixedRandom.hpp"

#include <cmath>

#include "sim/ElementaryFunctions.hpp"

namespace {

// Set apart from the box's seeding of (seed, replica), which takes three
// words: a fourth word, the stream's, keeps the streams unrelated even for an
// engine of the same kind.
std::seed_seq SeedOf(std::uint64_t seed, int replica, std::uint32_t stream) {
    return std::seed_seq{static_cast<std::uint32_t>(seed & 0xffffffffu), static_cast<std::uint32_t>(seed >> 32),
                         static_cast<std::uint32_t>(replica), stream};
}

}  // namespace

WellMixedRandom::WellMixedRandom(std::uint64_t seed, int replica, std::uint32_t stream) {
    std::seed_seq sequence = SeedOf(seed, replica, stream);
    engine_.seed(sequence);
}

double WellMixedRandom::Uniform() {
    // 53 random bits: every double of [0, 1) a multiple of 2^-53.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

double WellMixedRandom::CandidatesSkipped(double rate) {
    // P(skipped >= g) = exp(-rate g) = (1 - chance)^g. The project's
    // log(1 + x), not the C library's, so that a skip is the same on every
    // processor and in every library; 1 - u is exact for the draw's u.
    const double exponential = -LogarithmOnePlus(-Uniform());
    return std::floor(exponential / rate);
}
