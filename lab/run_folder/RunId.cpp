/*
 * Hashes an identity's JSON text byte by byte into a fixed-width id.
 */
#include "lab/run_folder/RunId.hpp"

#include <cstdint>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "lab/disk/JsonText.hpp"

std::string RunId(const nlohmann::json& identity) {
    // FNV-1a, 64 bits: its published offset basis and prime.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : JsonText(identity)) {
        // Unsigned, so that a byte above 127 does not sign-extend into the upper bits.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}
