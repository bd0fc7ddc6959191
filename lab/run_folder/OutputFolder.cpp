/*
 * Prepares a run's output folder: creates it, takes its lock, and clears out earlier files either
 * wholly (--force) or in part (--resume). Files are removed only when their names match the lab's
 * own patterns, so anything else a user keeps there stays. Both ways of clearing count what they
 * delete in a RemovedFiles, whose Text puts it into words. The lock is taken before the folder is
 * examined or emptied, and the lock file itself is spared throughout.
 */
#include "lab/run_folder/OutputFolder.hpp"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "lab/disk/AtomicFile.hpp"
#include "lab/disk/RunLock.hpp"
#include "lab/run_folder/ReplicaFile.hpp"
#include "lab/run_folder/RunFolderNames.hpp"
#include "lab/run_folder/RunRecord.hpp"
#include "lab/run_folder/WellMixedReplicaFile.hpp"

namespace fs = std::filesystem;

namespace {

// A file that is already gone is no error to fs::remove; only a real failure throws.
void Remove(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) throw std::runtime_error("--force: cannot remove " + path.string() + ": " + ec.message());
}

// Names in a folder, sorted, so that what is said does not depend on the
// order of the directory.
std::vector<fs::directory_entry> Entries(const fs::path& folder) {
    std::vector<fs::directory_entry> entries;
    // A folder that is missing or cannot be opened gives an empty list, so callers need not check
    // that it exists.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) entries.push_back(entry);
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
    return entries;
}

void RemoveIfEmpty(const fs::path& folder) {
    std::error_code ec;
    // is_empty returns false on an error, so a missing folder is left alone; a failed removal is
    // ignored, as an empty folder does no harm.
    if (fs::is_empty(folder, ec)) fs::remove(folder, ec);
}

// A folder of replica files (replicas/ or well_mixed/), counted in `count`.
void EmptyReplicaFolder(const fs::path& folder, RemovedFiles& removed, long& count) {
    for (const auto& entry : Entries(folder)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file()) continue;
        if (IsReplicaFileName(name)) {
            Remove(entry.path());
            ++count;
        } else if (IsTemporaryFileName(name)) {
            Remove(entry.path());
            ++removed.temporaryFiles;
        }
    }
    RemoveIfEmpty(folder);
}

// The files of one setting, in `folder`; their names go into `names` when
// they are to be listed.
void EmptySettingFolder(const fs::path& folder, bool top, RemovedFiles& removed, std::vector<std::string>* names) {
    for (const auto& entry : Entries(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory()) {
            // The box's replicas and their well-mixed companions.
            if (name == replicasFolder) EmptyReplicaFolder(entry.path(), removed, removed.replicaFiles);
            if (name == wellMixedFolder) EmptyReplicaFolder(entry.path(), removed, removed.wellMixedFiles);
            // Other folders are not entered; the setting folders of a sweep are handled by
            // RemoveLabFiles.
            continue;
        }
        if (!entry.is_regular_file()) continue;
        // The caller holds this lock while emptying the folder; deleting the file would let
        // another run lock a new one beside it.
        if (top && name == runLockFile) continue;
        if (IsTemporaryFileName(name)) {
            Remove(entry.path());
            ++removed.temporaryFiles;
        } else if (IsSettingFileName(name) || (top && IsRunFileName(name))) {
            Remove(entry.path());
            if (names) names->push_back(name);
        }
    }
}

// Whether the process that wrote a temporary has ended. A number that is
// this process's own is an ended one's, reused: this process has written
// nothing into the folder yet.
bool WriterEnded(const std::string& name) {
    const long pid = ProcessOfTemporaryFileName(name);
    // Without a process number in the name there is no telling whether its writer still runs, so
    // the file stays.
    if (pid <= 0) return false;
    if (pid == static_cast<long>(getpid())) return true;
    // Signal 0 delivers nothing and only tests for the process. ESRCH means that it is gone; a
    // refusal for lack of permission means that it exists, so its file is kept.
    return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

void RemoveForResume(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) throw std::runtime_error("--resume: cannot remove " + path.string() + ": " + ec.message());
}

// The temporaries of ended writers in one folder.
void RemoveEndedTemporaries(const fs::path& folder, RemovedFiles& removed) {
    for (const auto& entry : Entries(folder)) {
        if (!entry.is_regular_file() || !WriterEnded(entry.path().filename().string())) continue;
        RemoveForResume(entry.path());
        ++removed.temporaryFiles;
    }
}

// The files of `folder` that `computed` names; listed in `names`.
void RemoveComputedFiles(const fs::path& folder, bool (*computed)(const std::string&), std::vector<std::string>& names) {
    for (const auto& entry : Entries(folder)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || !computed(name)) continue;
        RemoveForResume(entry.path());
        names.push_back(name);
    }
}

bool IsSweepOutputName(const std::string& name) {
    // The run record and the lock must survive a resume; the other files of the run are removed as
    // computed output.
    return IsRunFileName(name) && name != runRecordFile && name != runLockFile;
}

}  // namespace

// Clears what a resumed run will write again, while the replica files of the box are kept.
// Temporaries go only if their writer has ended, unlike under --force, which removes them all.
RemovedFiles ClearForResume(const std::string& dir, const std::vector<std::string>& settingDirs, bool keepWellMixed) {
    RemovedFiles removed;
    // For a single run dir may also be among settingDirs; the second pass over it then finds these
    // files already gone, so none is listed twice.
    RemoveComputedFiles(dir, IsSweepOutputName, removed.files);
    for (const std::string& settingDir : settingDirs) {
        // The setting's folder and its folders of records (replicas/, well_mixed/).
        for (const fs::path& folder : {fs::path(settingDir), (fs::path(settingDir) / ReplicaFileName(0)).parent_path(),
                                       (fs::path(settingDir) / WellMixedReplicaFileName(0)).parent_path()})
            RemoveEndedTemporaries(folder, removed);
        RemoveComputedFiles(settingDir, IsSettingFileName, removed.files);
        // The well-mixed files are dropped only on request, and their folder goes with them if
        // nothing else is left in it.
        if (keepWellMixed) continue;
        const fs::path mixed = (fs::path(settingDir) / WellMixedReplicaFileName(0)).parent_path();
        for (const auto& entry : Entries(mixed)) {
            if (!entry.is_regular_file() || !IsReplicaFileName(entry.path().filename().string())) continue;
            RemoveForResume(entry.path());
            ++removed.wellMixedFiles;
        }
        RemoveIfEmpty(mixed);
    }
    // A sweep's own files at its top.
    if (std::find(settingDirs.begin(), settingDirs.end(), dir) == settingDirs.end()) RemoveEndedTemporaries(dir, removed);
    return removed;
}

// Joins the parts that are not zero with commas, such as "2 setting folders (a, b), 1 replica
// file"; gives an empty text when nothing was removed.
std::string RemovedFiles::Text() const {
    std::string text;
    auto add = [&text](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
    for (const std::string& file : files) add(file);
    if (!settingFolders.empty()) {
        std::string list;
        for (const std::string& folder : settingFolders) list += (list.empty() ? "" : ", ") + folder;
        add(std::to_string(settingFolders.size()) + " setting folder" + (settingFolders.size() > 1 ? "s" : "") +
            " (" + list + ")");
    }
    if (replicaFiles > 0) add(std::to_string(replicaFiles) + " replica file" + (replicaFiles > 1 ? "s" : ""));
    if (wellMixedFiles > 0)
        add(std::to_string(wellMixedFiles) + " well-mixed file" + (wellMixedFiles > 1 ? "s" : ""));
    if (temporaryFiles > 0)
        add(std::to_string(temporaryFiles) + " temporary file" + (temporaryFiles > 1 ? "s" : ""));
    return text;
}

// Returns the problem in words, or an empty string once the folder exists and can be written into.
std::string MakeOutputFolder(const std::string& dir) {
    std::error_code ec;
    const fs::path folder(dir);
    if (fs::exists(folder, ec)) {
        if (!fs::is_directory(folder, ec)) return dir + " exists and is not a folder";
    } else {
        // Creates missing parent folders as well.
        fs::create_directories(folder, ec);
        if (ec) return "cannot create " + dir + ": " + ec.message();
    }
    // Creating a file in a folder needs both write and search permission on it.
    if (access(dir.c_str(), W_OK | X_OK) != 0) return "cannot write into " + dir;
    return "";
}

// The lock file does not count, because OpenNewOutputFolder has already taken the lock when it
// asks.
bool HoldsNothing(const std::string& dir) {
    for (const auto& entry : Entries(dir))
        if (entry.path().filename() != runLockFile) return false;
    return true;
}

RemovedFiles RemoveLabFiles(const std::string& dir) {
    RemovedFiles removed;
    const fs::path folder(dir);
    EmptySettingFolder(folder, true, removed, &removed.files);
    for (const auto& entry : Entries(folder)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_directory() || !IsSettingFolderName(name)) continue;
        // Counted apart first, so that a folder whose name merely looks like a setting's, with
        // none of the lab's files inside, is neither removed nor reported.
        RemovedFiles inside;
        EmptySettingFolder(entry.path(), false, inside, &inside.files);
        if (inside.Empty()) continue;  // a folder of the user's
        // Stays if the user has other files in it, though it is still listed below as cleared.
        RemoveIfEmpty(entry.path());
        removed.replicaFiles += inside.replicaFiles;
        removed.wellMixedFiles += inside.wellMixedFiles;
        removed.temporaryFiles += inside.temporaryFiles;
        // The folder's name stands for the setting's own files, so inside.files is not carried
        // over; only the counts are added up.
        removed.settingFolders.push_back(name);
    }
    return removed;
}

std::string OpenOutputFolder(const std::string& dir, RunLock& lock) {
    const std::string problem = MakeOutputFolder(dir);
    // The lock is tried only in a usable folder, and its own message, if any, is passed on as the
    // problem.
    return problem.empty() ? lock.Take(dir, runLockFile) : problem;
}

std::string OpenNewOutputFolder(const std::string& dir, bool force, RunLock& lock, RemovedFiles& removed) {
    // Locking comes first, so that a folder in use by another run is refused before anything in it
    // is looked at or deleted.
    const std::string problem = OpenOutputFolder(dir, lock);
    if (!problem.empty()) return problem;
    if (HoldsNothing(dir)) return "";
    // Without --force nothing is deleted, and `removed` is left as the caller passed it.
    if (!force) return dir + " is not empty (--force empties it of an earlier run's files)";
    removed = RemoveLabFiles(dir);
    return "";
}
