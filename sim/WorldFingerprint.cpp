/*
 * Feeds the bead count and then four words per bead into one running hash, with bonds taken as
 * indices so that memory addresses stay out of it, and converts such hashes to text.
 */
#include "sim/WorldFingerprint.hpp"

#include <cstring>
#include <unordered_map>

#include "sim/Bead.hpp"
#include "sim/Simulation.hpp"

namespace {

class Fnv1a {
public:
    std::uint64_t hash = 14695981039346656037ull;

    void Add(const void* data, std::size_t size) {
        const unsigned char* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash ^= bytes[i];
            hash *= 1099511628211ull;
        }
    }
    // Little-endian, whatever the machine's order.
    void AddWord(std::uint64_t word) {
        unsigned char bytes[8];
        for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(word >> (8 * i));
        Add(bytes, sizeof bytes);
    }
    // Hashes the exact bits, so 0.0 and -0.0 count as different although they compare equal.
    void AddDouble(double value) {
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        AddWord(bits);
    }
};

}  // namespace

std::uint64_t WorldFingerprint(const Simulation& world) {
    std::unordered_map<const Bead*, std::int64_t> index;
    index.reserve(world.beads.size());
    for (std::size_t i = 0; i < world.beads.size(); ++i) index[world.beads[i]] = static_cast<std::int64_t>(i);
    Fnv1a h;
    h.AddWord(world.beads.size());
    for (const Bead* bead : world.beads) {
        h.AddDouble(bead->x);
        h.AddDouble(bead->y);
        // A bead without a next gives -1, which no index equals; at throws if next points outside
        // world.beads.
        const std::int64_t next = bead->next ? index.at(bead->next) : -1;
        h.AddWord(static_cast<std::uint64_t>(next));
        h.AddWord(bead->active ? 1 : 0);
    }
    return h.hash;
}

std::string FingerprintText(std::uint64_t fingerprint) {
    static const char digits[] = "0123456789abcdef";
    std::string text(16, '0');
    // Fills from the right, lowest four bits first: 0x1f puts f at place 15, 1 at place 14 and
    // zeros before them.
    for (int i = 15; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = digits[fingerprint & 0xf];
        fingerprint >>= 4;
    }
    return text;
}

bool IsFingerprintText(const std::string& text) {
    if (text.size() != 16) return false;
    // Upper-case digits are refused, since FingerprintText writes none.
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}
