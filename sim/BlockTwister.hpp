#pragma once

#include <cstdint>
#include <random>
#include <type_traits>

// The 32-bit Mersenne Twister of std::mt19937, word for word: the same seeding
// (from an integer or a seed sequence), the same state and the same outputs.
// Whenever the state has been used up, the whole block of 624 words is
// twisted and all its outputs are tempered at once (with SIMD where the
// processor has it, see TwistKernel.hpp), so that a draw is one load. Readers
// that take many words at once (PolarNormal::Fill) read `tempered` from `next`
// on and move `next` past the words they used: nothing made ahead is lost or
// reordered, since the words after `next` are exactly the engine's next
// outputs. It converts to and from std::mt19937, and compares with it, through
// the standard text form of the engine's state.
class BlockTwister {
public:
    using result_type = std::mt19937::result_type;
    static constexpr int stateSize = 624;
    static constexpr std::uint32_t defaultSeed = 5489u;

    alignas(64) std::uint32_t state[stateSize];     // std::mt19937's words
    alignas(64) std::uint32_t tempered[stateSize];  // the outputs of state[i], for i >= next
    int next = stateSize;                           // the next output; stateSize: twist first

    BlockTwister() { seed(); }
    explicit BlockTwister(result_type value) { seed(value); }
    explicit BlockTwister(const std::mt19937& engine) { *this = engine; }

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xffffffffu; }

    void seed(result_type value = defaultSeed);

    // Any seed sequence: std::seed_seq or one of the same form.
    template <class Sequence, class = std::enable_if_t<!std::is_convertible<Sequence, result_type>::value &&
                                                       !std::is_same<std::remove_cv_t<Sequence>, BlockTwister>::value &&
                                                       !std::is_same<std::remove_cv_t<Sequence>, std::mt19937>::value>>
    void seed(Sequence& sequence) {
        std::uint_least32_t words[stateSize];
        sequence.generate(words + 0, words + stateSize);
        for (int i = 0; i < stateSize; ++i) state[i] = static_cast<std::uint32_t>(words[i] & 0xffffffffu);
        SeededFromSequence();
    }

    result_type operator()() {
        if (next >= stateSize) Twist();
        return tempered[next++];
    }

    void discard(unsigned long long count);

    // Twists the state into the next block and tempers all of its outputs;
    // `next` goes back to 0.
    void Twist();

    BlockTwister& operator=(const std::mt19937& engine);
    operator std::mt19937() const;

    friend bool operator==(const BlockTwister& a, const BlockTwister& b);
    friend bool operator!=(const BlockTwister& a, const BlockTwister& b) { return !(a == b); }

private:
    // The standard's rule for a state that a sequence left all zero (the
    // first word counted by its top bit only), and the twist to come.
    void SeededFromSequence();
};
