#pragma once

#include <string>
#include <vector>

#include "lab/core/LabModel.hpp"

// `PROGRAM merge DIR... --out OUT`: the shard folders of one run and where
// their merge goes.
struct MergeRequest {
    std::vector<std::string> parts;
    std::string out;
    bool force = false;
    bool quiet = false;
};

// Checks that the part folders are the shards of one run, copies their
// replica files into the output folder and writes the run's outputs there.
// Returns the exit status.
int RunMerge(const LabModel& model, const MergeRequest& request);
