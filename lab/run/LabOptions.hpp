#pragma once

#include <limits>
#include <string>
#include <vector>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"
#include "lab/run/CommandLine.hpp"

namespace CLI {
class Option;
}

// The run's command line: its options, bound to `settings` (which start
// from the defaults), and its checks once they are read. The same options
// serve a sweep: each grid point reads the base arguments followed by
// "--NAME=value".
class RunOptions : public CommandOptions {
public:
    RunOptions(const LabModel& model, LabSettings& settings) : model_(model), settings_(settings) {}
    void Add(CLI::App& app) override;
    std::string Check() override;

    // The options given on the command line read, by their long names with
    // dashes ("--beads"), in the order of --help; known once Check has run.
    const std::vector<std::string>& Given() const { return given_; }

private:
    void AddRunOptions(CLI::App& app);
    void AddOutputOptions(CLI::App& app);
    void AddWatchOptions(CLI::App& app);
    void AddWellMixedOptions(CLI::App& app);
    std::string ApplyPreset();
    std::string ReadLists();
    std::string ReadKernelSource();

    const LabModel& model_;
    LabSettings& settings_;
    CLI::App* app_ = nullptr;  // while the command line is read
    std::vector<std::string> given_;
    std::string plots_ = "png";
    std::string snapshotAt_ = "none";
    bool boxScaled_ = false;
    bool untilOff_ = false;
    CLI::Option* progress_ = nullptr;
};

// The run's name, description, version and the end of its help: what the
// model's units mean and the options --sweep can vary.
CommandTitle RunTitle(const LabModel& model);

// Reads the options after the program's name into `settings`, which starts
// from the defaults.
ParseOutcome ParseLabSettings(const LabModel& model, const std::vector<std::string>& args, LabSettings& settings);

// Checks the settings as a whole (ranges, NaN, packing fraction, the model's
// own rules). Empty when acceptable, otherwise the one-line problem.
std::string ValidateLabSettings(const LabModel& model, const LabSettings& settings);

// The most replicas per setting: a replica's file name has five digits.
constexpr int maxReplicas = 99999;
// The most beads: the largest count a world's int fields hold.
constexpr int maxBeads = std::numeric_limits<int>::max();
// The most worker processes: the size of the pool's table of workers.
constexpr int maxJobs = 4096;

// The run's arguments option by option, each with the words it takes:
// "--NAME VALUE", "--NAME=VALUE", a flag alone, or a list option with every
// word after it up to the next option. A word of no option has no name.
struct OptionWords {
    std::string name;  // "--beads"
    std::vector<std::string> words;
};
std::vector<OptionWords> OptionsOf(const LabModel& model, const std::vector<std::string>& args);
std::vector<std::string> WordsOf(const std::vector<OptionWords>& options);

// `args` without the options `names`, each with the words it takes.
std::vector<std::string> WithoutOptions(const LabModel& model, const std::vector<std::string>& args,
                                        const std::vector<std::string>& names);

// The names of the numeric options, without dashes, that a sweep can vary.
std::vector<std::string> SweepableOptionNames(const LabModel& model);
