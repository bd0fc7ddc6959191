#pragma once

#include <cstdint>
#include <random>

// The well-mixed model's own random stream, one per (seed, replica), apart
// from the box's program-wide source: the box's draws are the same whether
// or not a well-mixed model runs beside it.
class WellMixedRandom {
public:
    // The well-mixed model's stream; a model of its own (the kernel models)
    // gives another word, so that its draws are unrelated to this one's.
    static constexpr std::uint32_t wellMixedStream = 0x57454c4cu;  // "WELL"

    WellMixedRandom(std::uint64_t seed, int replica, std::uint32_t stream = wellMixedStream);

    // Uniform on [0, 1).
    double Uniform();
    // The number of candidates, taken in order, before the first one in
    // contact, when each is in contact independently with chance
    // 1 - exp(-rate): geometric, drawn as the whole part of an exponential of
    // mean 1 / rate. Exact in law and one draw, whatever the candidates.
    double CandidatesSkipped(double rate);

private:
    std::mt19937_64 engine_;
};
