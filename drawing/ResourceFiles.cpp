#include "drawing/ResourceFiles.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <vector>

namespace {

// C streams: a stream buffer throws on a read error, such as reading a
// directory; here any error just yields what was read before it.
std::vector<unsigned char> ReadAll(const std::string& path) {
    std::vector<unsigned char> bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return bytes;
    unsigned char chunk[65536];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(file);
    return bytes;
}

std::uint32_t BigEndian(const std::vector<unsigned char>& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i) value = value << 8 | bytes[at + i];
    return value;
}

}  // namespace

bool PngFileIsWhole(const std::string& path) {
    static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // An empty IEND chunk: length 0, type "IEND", and its fixed CRC.
    static const unsigned char end[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    const std::vector<unsigned char> bytes = ReadAll(path);
    if (bytes.size() < sizeof signature || !std::equal(std::begin(signature), std::end(signature), bytes.begin()))
        return false;
    // Chunk by chunk (length, type, data, CRC) up to the IEND chunk; what
    // follows it is not part of the image.
    std::size_t at = sizeof signature;
    while (at + 12 <= bytes.size()) {
        if (std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(at) + 4,
                       bytes.begin() + static_cast<std::ptrdiff_t>(at) + 8, end + 4))
            return std::equal(std::begin(end), std::end(end), bytes.begin() + static_cast<std::ptrdiff_t>(at));
        at += 12 + static_cast<std::uint64_t>(BigEndian(bytes, at, 4));
    }
    return false;
}

bool FontFileIsWhole(const std::string& path) {
    const std::vector<unsigned char> bytes = ReadAll(path);
    if (bytes.size() < 12) return false;
    const std::uint32_t tables = BigEndian(bytes, 4, 2);
    if (12 + 16 * static_cast<std::uint64_t>(tables) > bytes.size()) return false;
    for (std::uint32_t t = 0; t < tables; ++t) {
        const std::size_t entry = 12 + 16 * static_cast<std::size_t>(t);
        const std::uint64_t offset = BigEndian(bytes, entry + 8, 4);
        const std::uint64_t length = BigEndian(bytes, entry + 12, 4);
        if (offset + length > bytes.size()) return false;
    }
    return true;
}
