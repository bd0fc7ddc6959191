// `PROGRAM compare DIR_A DIR_B`: two runs side by side.

#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "lab/compare/CompareRuns.hpp"
#include "lab/program/LabCommand.hpp"
#include "lab/run/OptionChecks.hpp"

namespace {

// Add binds the options straight to the fields of request_, the parser fills them, Check tidies
// them, and Run hands them on. The parser keeps references to those fields, so this object must
// stay where it is until parsing ends.
class CompareCommand : public LabCommand {
public:
    explicit CompareCommand(const LabModel& model) : model_(model) {}

    void Add(CLI::App& app) override {
        app.add_option("DIR", request_.dirs, "the two folders, A then B, each a run's --out or a sweep's setting folder")
            ->required()
            ->expected(2)
            ->default_str("");  // no default: the help shows none
        // default_str sets only the text the help shows; it does not assign "none" to
        // request_.out.
        app.add_option("--out", request_.out, "also write the comparison as JSON to this file")->default_str("none");
        app.add_option("--seed", request_.seed, "seed of the random splits that give the distance's noise, 0 to 2^32-1")
            ->transform(UnsignedWholeNumberUpTo(4294967295u, "7"));
        app.add_option("--splits", request_.draws, "random splits of the replicas for the noise, 1 to 100000")
            ->transform(WholeNumberFrom(1, 100000, "1000"));
        app.add_flag("--quiet", request_.quiet, "no table on stderr (with --out)");
    }

    // Changes the request as well as judging it, so it must come before Run. An empty string means
    // the options are accepted.
    std::string Check() override {
        // The default --help shows is a value the option takes.
        if (request_.out == "none") request_.out.clear();
        // Tested after "none" is cleared, so `--quiet --out none` is refused just as `--quiet`
        // alone is. A file really called none can still be given as ./none.
        if (request_.quiet && request_.out.empty()) return "--quiet without --out would show nothing";
        return "";
    }

    int Run(const std::vector<std::string>&) override { return RunCompare(model_, request_); }

private:
    const LabModel& model_;
    CompareRequest request_;
};

}  // namespace

// A const at namespace scope is local to its file by default; the extern declaration in
// LabCommand.hpp is what lets the table in LabMain.cpp link to it.
const LabCommandEntry compareCommand = {
    "compare",
    "DIR_A DIR_B [OPTIONS]",
    "puts two runs side by side: their final figures, the differences in standard errors, and the distance "
    "between their distributions with its noise",
    "Compares two runs of this program, or a run and a sweep's setting folder: their final figures side by side, "
    "their differences in standard errors, and the distance between their final distributions with its noise.",
    [](const LabModel& model, const WatchModel&) -> std::unique_ptr<LabCommand> {
        return std::make_unique<CompareCommand>(model);
    },
};
