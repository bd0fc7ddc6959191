/*
 * Wraps a JSON body in an envelope of format tag and identity, writes it as one numbered file, and
 * later checks and unwraps it. The kind passed in supplies the folder, tag, body key and indent,
 * so writing, reading and listing fit together only when given the same kind. The identity is
 * handed back uninterpreted: comparing it with a run's is left to the caller.
 */
#include "lab/run_folder/RecordFile.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "lab/disk/AtomicFile.hpp"
#include "lab/disk/JsonText.hpp"
#include "lab/run_folder/RunFolderNames.hpp"

namespace fs = std::filesystem;

void WriteRecordFile(const std::string& settingDir, const RecordKind& kind, int index, const nlohmann::json& identity,
                     const nlohmann::json& body) {
    const fs::path path = fs::path(settingDir) / RecordFileName(kind.folder, index);
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec) throw std::runtime_error("cannot create " + path.parent_path().string() + ": " + ec.message());
    nlohmann::json j;
    j["format"] = kind.format;
    j["identity"] = identity;
    j[kind.body] = body;
    WriteFileAtomically(path.string(), JsonText(j, kind.indent) + "\n");
}

bool ReadRecordFile(const std::string& path, const RecordKind& kind, nlohmann::json& identity, nlohmann::json& body,
                    std::string& error, std::size_t longestArray) {
    bool tooLong = false, readable = false;
    nlohmann::json j = ParseJsonFile(path, longestArray, tooLong, readable);
    if (!readable) {
        error = "cannot read " + path;
        return false;
    }
    if (tooLong) {
        error = path + " holds a list of more than " + std::to_string(longestArray) + " values, longer than any " +
                kind.noun + " file of its run";
        return false;
    }
    // is_object comes before value and contains, because value throws on JSON that is not an
    // object.
    if (j.is_discarded() || !j.is_object() || j.value("format", std::string()) != kind.format ||
        !j.contains("identity") || !j.contains(kind.body)) {
        error = path + " is not a " + kind.noun + " file";
        return false;
    }
    // The outputs are first touched here, after every test, so a false return leaves both as they
    // were.
    identity = std::move(j["identity"]);
    body = std::move(j[kind.body]);
    return true;
}

std::vector<std::string> RecordFiles(const std::string& settingDir, const RecordKind& kind) {
    std::vector<std::string> paths;
    const fs::path folder = fs::path(settingDir) / kind.folder;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return paths;
    for (const auto& entry : fs::directory_iterator(folder))
        if (IsReplicaFileName(entry.path().filename().string())) paths.push_back(entry.path().string());
    // Directory order is unspecified; the five padded digits make name order index order,
    // r00002.json before r00010.json.
    std::sort(paths.begin(), paths.end());
    return paths;
}
