/*
 * Recognises file and folder names by shell patterns, and reads the numbers that replica and
 * temporary names carry. Each number reader first asks the matching test and returns -1 when it
 * fails, so the digits it converts are known to be digits.
 */
#include "lab/files/LabFileNames.hpp"

#include <fnmatch.h>

#include <initializer_list>

namespace {

bool MatchesAny(const std::string& name, std::initializer_list<const char*> patterns) {
    for (const char* pattern : patterns)
        if (fnmatch(pattern, name.c_str(), 0) == 0) return true;
    return false;
}

}  // namespace

bool IsRunFileName(const std::string& name) {
    return MatchesAny(name, {"run.json", "run.lock", "sweep.csv", "sweep-*.png", "sweep-*.svg"});
}

bool IsSettingFileName(const std::string& name) {
    return MatchesAny(name, {"summary.json", "series*.csv", "distribution*.csv", "distribution*.png",
                             "distribution*.svg", "conversion*.png", "conversion*.svg", "pdi*.png", "pdi*.svg",
                             "well_mixed*.csv", "k_eff*.csv", "k_eff*.png", "k_eff*.svg",
                             "well_mixed*.png", "well_mixed*.svg"});
}

bool IsReplicaFileName(const std::string& name) {
    return MatchesAny(name, {"r[0-9][0-9][0-9][0-9][0-9].json"});
}

int ReplicaOfFileName(const std::string& name) {
    if (!IsReplicaFileName(name)) return -1;
    int replica = 0;
    // The pattern fixes 'r', five digits and a point, so for r00042.json this reads positions 1 to
    // 5 and gives 42.
    for (std::size_t at = 1; at < name.find('.'); ++at) replica = replica * 10 + (name[at] - '0');
    return replica;
}

bool IsTemporaryFileName(const std::string& name) {
    // The last ".tmp" counts. It needs a name before it and at least one digit after it: "a.tmp12"
    // passes, ".tmp12" and "a.tmp" do not.
    const std::size_t at = name.rfind(".tmp");
    if (at == std::string::npos || at == 0 || at + 4 == name.size()) return false;
    return name.find_first_not_of("0123456789", at + 4) == std::string::npos;
}

long ProcessOfTemporaryFileName(const std::string& name) {
    if (!IsTemporaryFileName(name)) return -1;
    const std::string digits = name.substr(name.rfind(".tmp") + 4);
    // Without this bound, stol would throw on a number too large for a long.
    if (digits.size() > 18) return -1;  // no process number is that long
    return std::stol(digits);
}

// At least one character on either side of the '='.
bool IsSettingFolderName(const std::string& name) { return MatchesAny(name, {"?*=?*"}); }
