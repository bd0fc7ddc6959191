// `PROGRAM merge DIR... --out OUT`: the shard folders of one run merged into
// the files of the whole run.

#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "lab/program/LabCommand.hpp"
#include "lab/sweep/Merge.hpp"

namespace {

// Holds the model by reference, so the model must outlive the command; the request is its own,
// filled by the parser through the references Add gives it.
class MergeCommand : public LabCommand {
public:
    explicit MergeCommand(const LabModel& model) : model_(model) {}

    void Add(CLI::App& app) override {
        app.add_option("DIR", request_.parts, "the shard folders, all K of them")->required()->default_str("");
        app.add_option("--out", request_.out, "the folder for the merged run")->required();
        app.add_flag("--force", request_.force, "empty the output folder of an earlier run's files first");
        app.add_flag("--quiet", request_.quiet, "no messages except errors");
    }

    // Accepts whatever was parsed; the folders reach RunMerge as given, with no count or
    // comparison of them here.
    std::string Check() override { return ""; }

    int Run(const std::vector<std::string>&) override { return RunMerge(model_, request_); }

private:
    const LabModel& model_;
    MergeRequest request_;
};

}  // namespace

// The fields are filled by position and the first four are all plain strings, so two swapped ones
// would still compile and show up only in the help or the command's name.
const LabCommandEntry mergeCommand = {
    "merge",
    "DIR... --out OUT",
    "combines the folders of a run's K shards into the files of the whole run",
    "Combines the shard folders of one run into the files the whole run writes.",
    [](const LabModel& model, const WatchModel&) -> std::unique_ptr<LabCommand> {
        return std::make_unique<MergeCommand>(model);
    },
};
