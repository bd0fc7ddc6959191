#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
}

// The outcome of reading a command line.
struct ParseOutcome {
    bool run = false;    // the command line is valid and the command should run
    int exitCode = 0;    // when !run: 0 after --help or --version, 2 after a usage error
    std::string output;  // text for stdout (the help, the version)
    std::string error;   // one line for stderr
};

// What every command of a lab program has for its command line: its
// options, bound to its own request, and its checks of the request as a
// whole once every option is read.
class CommandOptions {
public:
    virtual ~CommandOptions() = default;
    // Adds the command's options to its parser.
    virtual void Add(CLI::App& app) = 0;
    // Empty when the request is acceptable, otherwise the one-line usage
    // problem, without the program's name.
    virtual std::string Check() = 0;
};

// How a command names itself on its command line and in its help.
struct CommandTitle {
    std::string program;      // "chain_growth_lab"
    std::string command;      // "merge"; empty for the run
    std::string usage;        // its arguments, for a usage error: "DIR... --out OUT"
    std::string description;  // the first line of --help
    std::string footer;       // the end of --help
    std::string version;      // what --version prints
    // The words that may follow the program's name to name a command
    // ("merge", "compare"): a word of the run that is none of them is
    // answered with the nearest.
    std::vector<std::string> commands;
};

// Reads `args`, the arguments after the program's name (and after the
// command's), for one command, in one shape for every command: --help and
// --version on stdout; then each usage error as one line that names what is
// allowed (an unknown option with the nearest one, or the other program
// that has it; a value that an option does not take, with what it takes);
// then the command's own checks.
ParseOutcome ParseCommandLine(const CommandTitle& title, CommandOptions& options, const std::vector<std::string>& args);
