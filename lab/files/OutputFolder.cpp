/*
 * Checks or creates a run's output folder and clears replica files out of it. Filesystem errors go
 * into an error code rather than being thrown by these calls, and the first refusal is returned as
 * text, with an empty string for success.
 */
#include "OutputFolder.hpp"

#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

std::string PrepareOutputFolder(const std::string& dir, bool force) {
    std::error_code ec;
    const fs::path folder(dir);
    if (fs::exists(folder, ec)) {
        if (!fs::is_directory(folder, ec)) return dir + " exists and is not a folder";
        if (!fs::is_empty(folder, ec) && !force) return dir + " is not empty (use --force to write into it)";
        if (force) {
            // Replica files of an earlier run would be taken for this run's.
            const fs::path replicas = folder / "replicas";
            if (fs::is_directory(replicas, ec))
                for (const auto& entry : fs::directory_iterator(replicas, ec))
                    if (entry.path().extension() == ".json") fs::remove(entry.path(), ec);
        }
    } else {
        fs::create_directories(folder, ec);
        if (ec) return "cannot create " + dir + ": " + ec.message();
    }
    // Asked last, so that it covers an existing folder and a new one alike; making entries in a
    // folder needs both write and search permission.
    if (access(dir.c_str(), W_OK | X_OK) != 0) return "cannot write into " + dir;
    return "";
}

void RemoveReplicaFiles(const std::string& settingDir) {
    std::error_code ec;
    const fs::path replicas = fs::path(settingDir) / "replicas";
    if (!fs::is_directory(replicas, ec)) return;
    for (const auto& entry : fs::directory_iterator(replicas, ec)) {
        // Tests only for a leading 'r', so a leftover r00042.json.tmp123 goes too.
        if (entry.path().filename().string().rfind('r', 0) == 0) fs::remove(entry.path(), ec);
    }
}
