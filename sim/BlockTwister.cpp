#include "sim/BlockTwister.hpp"

#include <sstream>

#include "sim/TwistKernel.hpp"

namespace {

// The seeding recurrence's multiplier, from the definition of mt19937.
constexpr std::uint32_t initMultiplier = 1812433253u;

}  // namespace

void BlockTwister::seed(result_type value) {
    state[0] = static_cast<std::uint32_t>(value & 0xffffffffu);
    for (int i = 1; i < stateSize; ++i) {
        const std::uint32_t previous = state[i - 1];
        state[i] = initMultiplier * (previous ^ (previous >> 30)) + static_cast<std::uint32_t>(i);
    }
    next = stateSize;
}

void BlockTwister::SeededFromSequence() {
    bool zero = (state[0] & 0x80000000u) == 0;
    for (int i = 1; zero && i < stateSize; ++i) zero = state[i] == 0;
    if (zero) state[0] = 0x80000000u;
    next = stateSize;
}

void BlockTwister::Twist() {
    ChosenTwistKernel().twist(state, tempered);
    next = 0;
}

void BlockTwister::discard(unsigned long long count) {
    while (count > static_cast<unsigned long long>(stateSize - next)) {
        count -= static_cast<unsigned long long>(stateSize - next);
        Twist();
    }
    next += static_cast<int>(count);
}

// The text form is the only view of std::mt19937's state that the standard
// gives: its 624 words and then its position, as numbers separated by
// spaces. A copy through it is slow, and used only where a whole engine is
// taken or compared, never by a draw.
BlockTwister& BlockTwister::operator=(const std::mt19937& engine) {
    std::stringstream text;
    text << engine;
    for (std::uint32_t& word : state) text >> word;
    text >> next;
    std::mt19937 copy(engine);
    for (int i = next; i < stateSize; ++i) tempered[i] = static_cast<std::uint32_t>(copy());
    return *this;
}

BlockTwister::operator std::mt19937() const {
    std::stringstream text;
    for (const std::uint32_t word : state) text << word << ' ';
    text << next;
    std::mt19937 engine;
    text >> engine;
    return engine;
}

bool operator==(const BlockTwister& a, const BlockTwister& b) {
    if (a.next != b.next) return false;
    for (int i = 0; i < BlockTwister::stateSize; ++i)
        if (a.state[i] != b.state[i]) return false;
    return true;
}
