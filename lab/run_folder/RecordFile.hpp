#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// The numbered records of a setting's folder, one file each: FOLDER/rNNNNN.json
// holding {"format": FORMAT, "identity": the run it belongs to, BODY: the
// record}. The replica files and the well-mixed files are the two kinds.
struct RecordKind {
    const char* folder;  // replicasFolder, inside the setting's folder (RunFolderNames.hpp)
    const char* format;  // "tavir-lab-replica-1"
    const char* body;    // the key of the record: "result"
    const char* noun;    // as in "PATH is not a replica file"
    int indent;          // JsonText's: 1 for the replica files, -1 (compact) for the well-mixed ones
};

// Writes record `index` atomically into settingDir (creating its folder).
// Throws std::runtime_error naming the file when it cannot be written.
void WriteRecordFile(const std::string& settingDir, const RecordKind& kind, int index, const nlohmann::json& identity,
                     const nlohmann::json& body);

// Reads one record file: false, with a one-line reason naming it, when it is
// missing, unreadable or not a file of this kind, or holds an array of more
// than `longestArray` values (refused there, the rest of the file unread).
bool ReadRecordFile(const std::string& path, const RecordKind& kind, nlohmann::json& identity, nlohmann::json& body,
                    std::string& error, std::size_t longestArray = std::numeric_limits<std::size_t>::max());

// The paths of the finished record files of a setting's folder (rNNNNN.json:
// not the temporaries of a writer that was stopped), sorted by name; none
// when the folder is missing.
std::vector<std::string> RecordFiles(const std::string& settingDir, const RecordKind& kind);
