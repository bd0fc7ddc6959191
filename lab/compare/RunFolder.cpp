#include "RunFolder.hpp"

#include <filesystem>
#include <stdexcept>

#include "JsonText.hpp"
#include "ReplicaFile.hpp"
#include "WholeFile.hpp"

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
    if (s.is_discarded() || !s.is_object() || !s.contains("program") || !s.contains("version") ||
        !s.contains("seed") || !s.contains("settings") || !s.contains("final") || !s.at("final").is_object())
        throw std::runtime_error(summaryPath + " is not a lab run's summary");
    folder.identity = {{"program", s.at("program")},
                       {"version", s.at("version")},
                       {"seed", s.at("seed")},
                       {"settings", s.at("settings")}};
    for (const ReplicaResult& r : ReadReplicaFiles(path, folder.identity)) folder.finalHistograms.push_back(r.finalCounts);
    if (folder.finalHistograms.empty()) throw std::runtime_error(path + " holds no replica files");
    return folder;
}
