#include "lab/compare/RunFolder.hpp"

#include <filesystem>
#include <stdexcept>

#include "lab/disk/JsonText.hpp"
#include "lab/disk/RunLock.hpp"
#include "lab/disk/WholeFile.hpp"
#include "lab/run_folder/ReplicaFile.hpp"
#include "lab/run_folder/RunFolderNames.hpp"
#include "lab/run_folder/RunRecord.hpp"

namespace fs = std::filesystem;

namespace {

// The folder of the run that `path` belongs to: `path` itself when it holds
// a run record, its parent when `path` is one of a sweep's setting folders,
// or an empty string.
std::string RunDirOf(const std::string& path) {
    std::error_code ec;
    if (fs::exists(fs::path(path) / runRecordFile, ec)) return path;
    fs::path folder = fs::path(path).lexically_normal();
    if (folder.filename().empty()) folder = folder.parent_path();  // a trailing '/'
    if (!IsSettingFolderName(folder.filename().string())) return "";
    const fs::path top = folder.has_parent_path() ? folder.parent_path() : fs::path(".");
    return fs::exists(top / runRecordFile, ec) ? top.string() : "";
}

// Refuses a folder that a run or a merge is writing now.
void RefuseIfBeingWritten(const std::string& path, const std::string& runDir) {
    for (const std::string& dir : {path, runDir}) {
        if (dir.empty()) continue;
        const std::string holder = FolderHolder(dir, runLockFile);
        if (holder.empty()) continue;
        throw std::runtime_error(path + " is being written by a run" +
                                 (holder == "?" ? std::string() : " (process " + holder + ")") +
                                 "; compare it once that run has ended");
    }
}

// The summary's text, or why there is none.
std::string SummaryText(const std::string& path, const std::string& runDir) {
    const std::string summaryPath = (fs::path(path) / summaryFile).string();
    std::string text;
    if (ReadWholeFile(summaryPath, text)) return text;
    std::error_code ec;
    if (fs::exists(fs::path(path) / sweepTableFile, ec))
        throw std::runtime_error(path + " holds no summary.json: it is a sweep's folder; name one of its setting folders");
    if (!runDir.empty())
        throw std::runtime_error(path + " holds no summary.json: its run has not written it (it was stopped before "
                                        "its end, or is still running; --resume finishes it)");
    throw std::runtime_error(path + " holds no summary.json: not the folder of a lab run");
}

// The summary must describe the replica files beside it and the run its
// record names: a folder left half-resumed holds a summary of fewer.
void CheckSummaryMatches(const RunFolder& folder, const std::string& runDir) {
    const std::string summaryPath = (fs::path(folder.path) / "summary.json").string();
    const std::string again = " (a resume that has not finished? --resume finishes it)";
    const nlohmann::json done = folder.summary.value("replicas_done", nlohmann::json());
    if (!done.is_number_integer() || done.get<long>() != static_cast<long>(folder.finalHistograms.size()))
        throw std::runtime_error(summaryPath + " counts " + JsonText(done) + " replicas, and " + folder.path +
                                 " holds " + std::to_string(folder.finalHistograms.size()) +
                                 " replica files: the summary is not of these files" + again);
    if (runDir.empty()) return;
    std::string text;
    const std::string recordPath = (fs::path(runDir) / runRecordFile).string();
    if (!ReadWholeFile(recordPath, text)) throw std::runtime_error("cannot read " + recordPath);
    const RunRecord record = ParseRunRecord(text);
    const nlohmann::json replicas = folder.summary.at("settings").value("replicas", nlohmann::json());
    if (!replicas.is_number_integer() || replicas.get<long>() != record.replicas)
        throw std::runtime_error(summaryPath + " describes a run of " + JsonText(replicas) + " replicas, and " +
                                 recordPath + " one of " + std::to_string(record.replicas) +
                                 ": the summary is not of this run" + again);
}

}  // namespace

RunFolder ReadRunFolder(const std::string& path) {
    RunFolder folder;
    folder.path = path;
    const std::string runDir = RunDirOf(path);
    RefuseIfBeingWritten(path, runDir);
    const std::string summaryPath = (fs::path(path) / summaryFile).string();
    folder.summary = ParseJson(SummaryText(path, runDir));
    const nlohmann::json& s = folder.summary;
    if (s.is_discarded() || !s.is_object() || !s.contains("program") || !s.contains("sources") ||
        !s.contains("seed") || !s.contains("settings") || !s.at("settings").is_object() || !s.contains("final") ||
        !s.at("final").is_object())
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
    CheckSummaryMatches(folder, runDir);
    return folder;
}
