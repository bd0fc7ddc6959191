#include "lab/compare/RunFolder.hpp"

#include <filesystem>
#include <stdexcept>

#include "lab/files/JsonText.hpp"
#include "lab/files/ReplicaFile.hpp"
#include "lab/files/WholeFile.hpp"

namespace fs = std::filesystem;

RunFolder ReadRunFolder(const std::string& path) {
    RunFolder folder;
    folder.path = path;
    const std::string summaryPath = (fs::path(path) / "summary.json").string();
    std::string text;
    if (!ReadWholeFile(summaryPath, text)) {
        const bool sweep = fs::exists(fs::path(path) / "sweep.csv");
        throw std::runtime_error(path + " holds no summary.json: " +
                                 (sweep ? "it is a sweep's folder; name one of its setting folders"
                                        : "not the folder of a lab run"));
    }
    folder.summary = ParseJson(text);
    const nlohmann::json& s = folder.summary;
    if (s.is_discarded() || !s.is_object() || !s.contains("program") || !s.contains("sources") ||
        !s.contains("seed") || !s.contains("settings") || !s.contains("final") || !s.at("final").is_object())
        throw std::runtime_error(summaryPath + " is not a lab run's summary");
    // The run identity the replica files record, from the first of them: the
    // others must record the same, and it must name the summary's run.
    const std::vector<std::string> paths = ReplicaFilePaths(path);
    if (paths.empty()) throw std::runtime_error(path + " holds no replica files");
    const std::string& first = paths.front();
    ReplicaResult unused;
    std::string error;
    if (!ReadReplicaFile(first, unused, folder.identity, error)) throw std::runtime_error(error);
    for (const char* key : {"program", "sources", "seed"})
        if (!folder.identity.is_object() || folder.identity.value(key, nlohmann::json()) != s.at(key))
            throw std::runtime_error(first + " belongs to another run than " + summaryPath);
    for (const ReplicaResult& r : ReadReplicaFiles(path, folder.identity)) folder.finalHistograms.push_back(r.finalCounts);
    return folder;
}
