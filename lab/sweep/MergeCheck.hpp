#pragma once

#include <map>
#include <string>
#include <vector>

#include "lab/run_folder/RunRecord.hpp"

// What one folder given to `merge` holds: its run record and, for every
// setting folder, the replicas found complete and those found incomplete;
// with the well-mixed model on, the complete ones whose well-mixed file is
// missing are listed apart too.
struct PartFolder {
    std::string path;
    RunRecord record;
    std::map<std::string, std::vector<int>> complete;          // setting folder -> replica indices
    std::map<std::string, std::vector<int>> incomplete;        // setting folder -> replica indices
    std::map<std::string, std::vector<int>> withoutWellMixed;  // setting folder -> replica indices
};

// How two run records differ so that their folders cannot belong to one run,
// as the end of a sentence ("have different seeds (8, 7)"); empty when they
// are parts of one run (their shard index may differ).
std::string RunDifference(const RunRecord& other, const RunRecord& one);

// Why the folders cannot be merged into one run, in one line starting with
// "merge: ", or an empty string when they can: they must come from one
// program, sources, seed and settings, be distinct parts of one split, and
// together hold every (setting, replica) of the run exactly once, complete
// (with its well-mixed file where the run has the well-mixed model).
std::string MergeRefusal(const std::vector<PartFolder>& parts);
