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

// Reads the folder; throws std::runtime_error with a one-line reason: a
// folder that a run is writing (its lock held, or its run's), one whose run
// has not written its summary yet, a sweep's top folder, no lab run's
// folder, replica files of another run, or a summary that does not describe
// the replica files beside it and the run its record names (a resume that
// has not finished).
RunFolder ReadRunFolder(const std::string& path);
