#pragma once

#include <limits>
#include <string>
#include <vector>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"

// The result of parsing a command line.
struct ParseOutcome {
    bool run = false;    // settings are valid and a run should start
    int exitCode = 0;    // when !run: 0 after --help, 2 after a usage error
    std::string output;  // text for stdout (the help)
    std::string error;   // one line for stderr
};

// Parses the options after the program name into `settings`, which starts
// from the defaults. The same parser serves a sweep: each grid point re-parses
// the base arguments followed by "--NAME value".
ParseOutcome ParseLabSettings(const LabModel& model, const std::vector<std::string>& args, LabSettings& settings);

// Checks the settings as a whole (ranges, NaN, packing fraction, the model's
// own rules). Empty when acceptable, otherwise the one-line problem.
std::string ValidateLabSettings(const LabModel& model, const LabSettings& settings);

// `PROGRAM merge DIR... --out OUT`: the shard folders of one run and where
// their merge goes.
struct MergeRequest {
    std::vector<std::string> parts;
    std::string out;
    bool force = false;
    bool quiet = false;
};

// Parses the arguments after "merge" into `request`, as ParseLabSettings
// does: the help, or one line "PROGRAM merge: problem" after a usage error.
ParseOutcome ParseMergeArguments(const LabModel& model, const std::vector<std::string>& args, MergeRequest& request);

// The most replicas per setting: a replica's file name has five digits.
constexpr int maxReplicas = 99999;
// The most beads: the largest count a world's int fields hold.
constexpr int maxBeads = std::numeric_limits<int>::max();
// The most worker processes: the size of the pool's table of workers.
constexpr int maxJobs = 4096;

// The names of the numeric options, without dashes, that a sweep can vary.
std::vector<std::string> SweepableOptionNames(const LabModel& model);
