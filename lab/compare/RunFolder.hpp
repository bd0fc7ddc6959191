#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// What `compare` reads of one setting's folder (a plain run's --out, or a
// sweep's NAME=VALUE folder): its summary.json and the final histogram of
// each of its replica files.
struct RunFolder {
    std::string path;
    nlohmann::json summary;
    nlohmann::json identity;  // the run identity the replica files record (program, sources, seed, settings)
    std::vector<std::vector<long>> finalHistograms;  // one per replica, in replica order
};

// Reads the folder; throws std::runtime_error with a one-line reason (no
// summary.json, not one setting's folder, replica files of another run).
RunFolder ReadRunFolder(const std::string& path);
