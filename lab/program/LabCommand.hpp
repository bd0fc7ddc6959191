#pragma once

#include <memory>
#include <string>
#include <vector>

#include "lab/core/LabModel.hpp"
#include "lab/run/CommandLine.hpp"
#include "lab/watch/WatchModel.hpp"

// One command of a lab program, in the shape every command has: its options
// and its checks (CommandOptions, read by ParseCommandLine), then its run.
class LabCommand : public CommandOptions {
public:
    // Runs the command once its command line is read; `args` are the
    // arguments it was read from. Returns the exit status.
    virtual int Run(const std::vector<std::string>& args) = 0;
};

// A command as the program's first argument names it.
struct LabCommandEntry {
    const char* name;         // the word after the program's name; empty for the run
    const char* usage;        // its arguments, for the program's help: "DIR... --out OUT"
    const char* summary;      // what it does, in one line of the program's help
    const char* description;  // the first line of its own help; null: the model's description
    std::unique_ptr<LabCommand> (*make)(const LabModel& model, const WatchModel& watch);
};

// The commands of a lab program: the run, then merge and compare.
extern const LabCommandEntry runCommand;
extern const LabCommandEntry mergeCommand;
extern const LabCommandEntry compareCommand;
