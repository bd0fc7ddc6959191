#pragma once

#include <string>

// The lock a run (or a merge) holds on its output folder from its start to
// its end, so that no two of them ever write into one folder at once: an
// exclusive flock on a lock file inside it (runLockFile, RunFolderNames.hpp),
// which records the holder's
// process number. The kernel ends the lock with the last process that holds
// it open, however the run ends; a run that ends normally removes the file.
class RunLock {
public:
    RunLock() = default;
    ~RunLock() { Release(); }
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

    // Takes the lock of the existing folder `dir` through its lock file
    // `fileName`: empty when taken, otherwise the one-line reason ("DIR is in
    // use by another run (process 123)").
    std::string Take(const std::string& dir, const std::string& fileName);
    // Removes the lock file and ends the lock; nothing when not held.
    void Release();

    int fd = -1;
    std::string path;
};

// Whether a run (or a merge) holds the lock of folder `dir` (its lock file
// `fileName`) now, for a reader
// that must not read a folder being written: empty when none does,
// otherwise the holder's process number as it wrote it ("?" when it wrote
// none yet). It only looks: it never takes the lock from a run starting.
std::string FolderHolder(const std::string& dir, const std::string& fileName);
