#pragma once

#include <string>
#include <vector>

// What --force removed from a folder: the files of an earlier run, named as
// one line can name them.
struct RemovedFiles {
    std::vector<std::string> files;           // at the top of the folder
    std::vector<std::string> settingFolders;  // an earlier sweep's settings, each emptied
    long replicaFiles = 0;                    // in every replicas/ folder
    long wellMixedFiles = 0;                  // in every well_mixed/ folder
    long temporaryFiles = 0;

    bool Empty() const {
        return files.empty() && settingFolders.empty() && replicaFiles == 0 && wellMixedFiles == 0 &&
               temporaryFiles == 0;
    }
    // "run.json, summary.json, 2 setting folders (a=1, a=2), 8 replica files".
    std::string Text() const;
};

// Makes the output folder `dir` if it is missing; refuses (with the one-line
// reason) a folder that cannot be made or written, or a path that is not a
// folder. The lock file inside it does not count as content.
std::string MakeOutputFolder(const std::string& dir);

class RunLock;

// Makes the folder as MakeOutputFolder does and takes its lock; the one-line
// reason when either fails.
std::string OpenOutputFolder(const std::string& dir, RunLock& lock);

// Opens the folder of a new run or merge: one that holds nothing yet, or,
// with `force`, one emptied of an earlier run's files first, which `removed`
// then lists. The one-line reason when the folder cannot be used.
std::string OpenNewOutputFolder(const std::string& dir, bool force, RunLock& lock, RemovedFiles& removed);

// True when `dir` holds nothing but the lock file.
bool HoldsNothing(const std::string& dir);

// What --resume removes from the folder of the run it resumes before it
// runs, so that the folder ends as a fresh run with the final options would
// leave it; the replica files and the run record stay, and so does every
// file of anyone else:
//   - the files a run computes from its replica files and writes again: the
//     setting files of each of `settingDirs` (the plots of every format
//     among them), and sweep.csv with the sweep's plots at the top of `dir`;
//   - with `keepWellMixed` false (--well-mixed off), every well-mixed file;
//   - the temporaries (NAME.tmpPID) whose process has ended, left by a
//     writer killed outright; one whose process still runs stays.
// Throws std::runtime_error naming a file that could not be removed.
RemovedFiles ClearForResume(const std::string& dir, const std::vector<std::string>& settingDirs, bool keepWellMixed);

// Removes every file the lab writes from `dir` (see LabFileNames.hpp) and
// only those, except the lock file: the run's own files, the setting files,
// the replica files and temporaries, in the folder itself, in its replicas/
// folder and in every setting folder; a folder left empty is removed too.
// Throws std::runtime_error naming a file that could not be removed.
RemovedFiles RemoveLabFiles(const std::string& dir);
