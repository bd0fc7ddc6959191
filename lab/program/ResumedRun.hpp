#pragma once

#include <string>
#include <vector>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"

// What --resume (or --resume-or-start) runs: the run recorded in the output
// folder's run.json, with its options, and the options given beside it.
//
// The options that make the run what it is (the seed, every setting of its
// identity, the sweep, the shard) are read from run.json; given again, they
// must agree, and a disagreement names every option that differs, with both
// values. --replicas may add replicas; the plots, --plot-figure and the
// well-mixed options may change; where and how it runs (--jobs, --progress,
// --quiet, --watch) is as given. A folder that holds no run is refused,
// unless --resume-or-start, which then starts the run as given.
struct ResumedRun {
    int status = 0;         // 0, or the exit status of a refusal (1, or 2 for a usage error)
    std::string problem;    // the refusal's one line, with the program's name
    bool resumes = false;   // a run is there to go on with (false: start it, with --resume-or-start)
    std::vector<std::string> args;  // the arguments of the run
    LabSettings settings;           // read from them
};

// `given` as read from `args`, whose options `givenNames` names (long names
// with dashes).
ResumedRun ResumeRun(const LabModel& model, const LabSettings& given, const std::vector<std::string>& givenNames,
                     const std::vector<std::string>& args);
