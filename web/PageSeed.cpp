/*
 * Turns the address's seed text into a number or a refusal message, and seeds the shared engine
 * from such a number. ReadSeed only parses; the random source changes in SeedAsLabReplica alone.
 */
#include "web/PageSeed.hpp"

#include <charconv>
#include <limits>
#include <random>
#include <system_error>

#include "sim/RandomHelper.hpp"

namespace {

bool AllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The text as the page shows it: at most 40 characters, control characters
// as '?', so that no address can fill or break the message.
std::string Shown(const std::string& text) {
    constexpr std::size_t longest = 40;
    std::string shown;
    for (std::size_t i = 0; i < text.size() && i < longest; ++i) {
        // Bytes of UTF-8 characters would be negative in a signed char and fall below 0x20, so the
        // comparison is made unsigned.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        shown += c < 0x20 || c == 0x7f ? '?' : text[i];
    }
    if (text.size() > longest) shown += "...";
    return shown;
}

}  // namespace

SeedRequest ReadSeed(bool given, const std::string& text) {
    SeedRequest request;
    if (!given) return request;
    std::uint64_t value = 0;
    const auto result = AllDigits(text) ? std::from_chars(text.data(), text.data() + text.size(), value)
                                        : std::from_chars_result{text.data(), std::errc::invalid_argument};
    // Catches text that is not all digits as well as numbers too large for 64 bits:
    // 18446744073709551616 passes the digit test but fails here.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        request.problem = "The seed \"" + Shown(text) + "\" is not a whole number from 0 to " +
                          std::to_string(std::numeric_limits<std::uint64_t>::max()) +
                          ", so this page runs unseeded.";
        return request;
    }
    request.seeded = true;
    request.seed = value;
    return request;
}

void SeedAsLabReplica(std::uint64_t seed, int replica) {
    // The low half goes first: seed 4294967298, which is 2^32 + 2, gives the words 2 and 1, then
    // the replica.
    std::seed_seq sequence{static_cast<std::uint32_t>(seed & 0xffffffffu), static_cast<std::uint32_t>(seed >> 32),
                           static_cast<std::uint32_t>(replica)};
    twister.seed(sequence);
    // A normal distribution may keep a spare value from its last draw, which would carry the old
    // stream into the new one.
    normal.reset();
    uniform.reset();
}
