/*
 * Composes the names of the lab's files and recognises them again by shell patterns. The two sides
 * must be kept in step: a name composed here, or declared in the header, that no pattern matches
 * would not be recognised as the lab's own.
 */
#include "lab/run_folder/RunFolderNames.hpp"

#include <fnmatch.h>

#include <cstdio>
#include <initializer_list>
#include <sstream>

namespace {

bool MatchesAny(const std::string& name, std::initializer_list<const char*> patterns) {
    // fnmatch returns 0 for a match and compares the whole name, so a plain name such as
    // summary.json matches only itself.
    for (const char* pattern : patterns)
        if (fnmatch(pattern, name.c_str(), 0) == 0) return true;
    return false;
}

}  // namespace

std::string RecordFileName(const char* folder, int index) {
    char name[32];
    std::snprintf(name, sizeof name, "r%05d.json", index);
    return std::string(folder) + "/" + name;
}

std::string ReplicaFileName(int replica) { return RecordFileName(replicasFolder, replica); }

std::string WellMixedReplicaFileName(int boxReplica) { return RecordFileName(wellMixedFolder, boxReplica); }

int ReplicaOfFileName(const std::string& name) {
    if (!IsReplicaFileName(name)) return -1;
    int replica = 0;
    // The check above guarantees five digits before the dot: r00042.json builds up 0, 0, 0, 4, 42.
    for (std::size_t at = 1; at < name.find('.'); ++at) replica = replica * 10 + (name[at] - '0');
    return replica;
}

std::string SnapshotFileName(double target) {
    std::ostringstream name;
    name << "distribution_at_" << target << ".csv";
    return name.str();
}

bool IsRunFileName(const std::string& name) {
    return MatchesAny(name, {runRecordFile, runLockFile, sweepTableFile, "sweep-*.png", "sweep-*.svg"});
}

bool IsSettingFileName(const std::string& name) {
    return MatchesAny(name, {summaryFile, "series*.csv", "distribution*.csv", "distribution*.png",
                             "distribution*.svg", "conversion*.png", "conversion*.svg", "pdi*.png", "pdi*.svg",
                             "well_mixed*.csv", "k_eff*.csv", "k_eff*.png", "k_eff*.svg",
                             "well_mixed*.png", "well_mixed*.svg", "kernel*.csv", "kernel*.png", "kernel*.svg",
                             "xn*.png", "xn*.svg"});
}

bool IsReplicaFileName(const std::string& name) {
    return MatchesAny(name, {"r[0-9][0-9][0-9][0-9][0-9].json"});
}

// Needs a character on both sides of the equals sign: a=1 matches, =1 and a= do not.
bool IsSettingFolderName(const std::string& name) { return MatchesAny(name, {"?*=?*"}); }
