#include "lab/run/LabOptions.hpp"

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <CLI/CLI.hpp>

#include "lab/core/LabVersion.hpp"
#include "lab/run/OptionChecks.hpp"
#include "lab/run/SlurmEnvironment.hpp"
#include "lab/run/WorkerPool.hpp"

namespace {

std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> items;
    std::string item;
    std::istringstream in(text);
    while (std::getline(in, item, ',')) items.push_back(item);
    return items;
}

// A value must not be empty: an empty one would silently mean the default.
const CLI::Validator notEmpty(
    [](std::string& text) -> std::string { return text.empty() ? "an empty value is not allowed" : ""; }, "",
    "not empty");

// Adds --sweep, --shard, --resume, --jobs and --plot-figure, bound to `request`.
void AddSweepOptions(CLI::App& app, SweepRequest& request) {
    app.add_option("--sweep", request.axes,
                   "NAME=v1,v2,... or NAME=start:stop:step: run every value of the numeric option NAME (no "
                   "dashes); repeat for a grid of all combinations")
        ->take_all()
        ->check(notEmpty)
        ->default_str("none");
    app.add_option("--shard", request.shard,
                   "k/K: run only the k-th of K equal parts of the (setting, replica) list; merge the parts "
                   "with `merge`; auto: this task's place in a Slurm job array (SLURM_ARRAY_TASK_ID of "
                   "SLURM_ARRAY_TASK_MIN to _MAX, or _COUNT)")
        ->check(notEmpty)
        ->default_str("1/1");
    app.add_flag("--resume", request.resume,
                 "skip the replicas already complete in --out, run the rest; with more --replicas than before, add "
                 "the missing ones");
    app.add_option("--jobs", request.jobs, "worker processes running replicas at once")
        ->check(WholeNumberFrom(1, maxJobs))
        ->default_str(std::to_string(DefaultJobs()) +
                      " (the processors this process may use, at most SLURM_CPUS_PER_TASK)");
    app.add_option("--plot-figure", request.plotFigures,
                   "final figures plotted against the first swept option, comma-separated, or none")
        ->delimiter(',')
        ->check(notEmpty)
        ->default_str("pdi");
}

// Reads the word a default is shown as ("scaled", "off") as the number that
// stands for it, so that the default shown is a value the option takes.
CLI::Validator DefaultWord(const std::string& word, const std::string& number, bool& given) {
    return CLI::Validator(
        [word, number, &given](std::string& text) -> std::string {
            given = text == word;
            if (given) text = number;
            return "";
        },
        "", "");
}

struct Parser {
    CLI::App app;
    std::string plots = "png";
    std::string snapshotAt = "none";
    bool boxScaled = false;
    bool untilOff = false;
    CLI::Option* box = nullptr;
    CLI::Option* untilConversion = nullptr;
    CLI::Option* progress = nullptr;
    CLI::Option* out = nullptr;
    CLI::Option* wellMixedReplicas = nullptr;
    CLI::Option* wellMixedK = nullptr;

    Parser(const LabModel& model, LabSettings& s) : app(model.description, model.programName) {
        app.option_defaults()->always_capture_default();
        app.get_formatter()->column_width(34);
        app.set_version_flag("--version", std::string(model.programName) + " " + labVersion,
                             "print the program's name and version, and end");
        app.add_option("--beads", s.beads, "beads in the box")->check(WholeNumberFrom(1, maxBeads));
        box = app.add_option("--box", s.box,
                             "box side, in bead radii (the programs' units; default: scaled to keep 300 beads "
                             "per 60 x 60)")
                  ->transform(DefaultWord("scaled", "0", boxScaled))
                  ->default_str("scaled");
        app.add_option("--energy", s.energy, model.energyHelp ? model.energyHelp : "energy, panel units")
            ->check(NumberIn(0, true, std::numeric_limits<double>::infinity(), false));
        app.add_option("--passes", s.passes,
                       "reaction passes (one after the first Brownian step, then one every 100 steps); with "
                       "--until-conversion, the most a replica runs")
            ->check(WholeNumberFrom(1, std::numeric_limits<long>::max()));
        untilConversion = app.add_option("--until-conversion", s.untilConversion,
                                         "stop a replica when its conversion (as the program's panel shows it) "
                                         "reaches this fraction, 0 to 1")
                              ->transform(DefaultWord("off", "-1", untilOff))
                              ->default_str("off");
        app.add_option("--sample-every", s.sampleEvery, "reaction passes between samples")
            ->check(WholeNumberFrom(1, std::numeric_limits<long>::max()));
        app.add_option("--replicas", s.replicas, "independent runs of each setting")
            ->check(WholeNumberFrom(1, maxReplicas));
        app.add_option("--seed", s.seed, "seed, 0 to 2^64-1; replica r is seeded from (seed, r)")
            ->check(UnsignedWholeNumberUpTo(std::numeric_limits<std::uint64_t>::max()));
        out = app.add_option("--out", s.out, "output folder")
                  ->check(notEmpty)
                  ->default_str(std::string(model.programName) + "-DATE-TIME, new");
        app.add_option("--plots", plots, "plot formats: png, svg, png,svg or none")->check(notEmpty);
        app.add_option("--snapshot-at", snapshotAt,
                       "conversions (fractions, 0 to 1) at which the distribution is also kept, comma-separated, "
                       "or none")
            ->check(notEmpty);
        app.add_flag("--force", s.force,
                     "empty the output folder of an earlier run's files first (files of others stay)");
        progress =
            app.add_flag(
                   "--progress", s.progress,
                   "show replicas done, passes, rate and time left on stderr (default: when stderr is a terminal)")
                ->default_str("");
        app.add_flag("--quiet", s.quiet, "no progress and no messages except errors");
        app.add_flag("--watch", s.watch,
                     "show replica 0 live in a window, its box and plots beside it (needs a display); the "
                     "files are those of the same run without it");
        model.AddOptions(app, s);
        app.add_option_function<std::string>(
               "--well-mixed", [&s](const std::string& value) { s.wellMixed = value == "on"; },
               "run the well-mixed model (the box's rules without space) beside the box: on or off")
            ->check(CLI::IsMember({"on", "off"}))
            ->default_str("on");
        wellMixedReplicas =
            app.add_option("--well-mixed-replicas", s.wellMixedReplicas, "well-mixed replicas, 1 or more")
                ->default_str(std::to_string(wellMixedReplicasPerBox) + " x --replicas");
        wellMixedK = app.add_option("--well-mixed-k", s.wellMixedK,
                                    "the well-mixed model's contact area k, box units^2, above 0")
                         ->default_str("the contact ring's, 2 pi x 0.16 = 1.0053");
        AddSweepOptions(app, s.sweep);
    }
};

// The footer of --help: what the model's units mean, what a sweep can vary,
// and the merge.
std::string HelpFooter(const LabModel& model, const std::vector<std::string>& sweepable) {
    std::string names;
    for (const std::string& name : sweepable) names += (names.empty() ? "" : ", ") + name;
    const std::string program = model.programName;
    return std::string("\n") + (model.unitsHelp ? model.unitsHelp : "") + "\n\nOptions --sweep can vary: " + names + ".\n\n" + program +
           " merge DIR... --out OUT  combines the folders of a run's K shards into the files of the whole run (" +
           program + " merge --help)";
}

std::vector<std::string> SweepableNames(const CLI::App& app) {
    std::vector<std::string> names;
    for (const CLI::Option* option : app.get_options()) {
        const std::string type = option->get_type_name();
        if (type != "INT" && type != "UINT" && type != "FLOAT") continue;
        const std::string name = option->get_name(false, true);
        if (name == "--replicas" || name == "--sample-every" || name == "--jobs" || name == "--well-mixed-replicas" ||
            name == "--well-mixed-k")
            continue;
        names.push_back(name.substr(2));
    }
    return names;
}

}  // namespace

ParseOutcome ParseLabSettings(const LabModel& model, const std::vector<std::string>& args, LabSettings& settings) {
    ParseOutcome outcome;
    Parser parser(model, settings);
    parser.app.footer(HelpFooter(model, SweepableNames(parser.app)));
    // CLI11 takes the arguments in reverse order.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        parser.app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        outcome.exitCode = 0;
        outcome.output = parser.app.help();
        return outcome;
    } catch (const CLI::CallForVersion& version) {
        outcome.exitCode = 0;
        outcome.output = std::string(version.what()) + "\n";
        return outcome;
    } catch (const CLI::ParseError& e) {
        outcome.exitCode = 2;
        outcome.error = std::string(model.programName) + ": " + e.what();
        return outcome;
    }
    const auto refuse = [&](const std::string& problem) {
        outcome.exitCode = 2;
        outcome.error = std::string(model.programName) + ": " + problem;
        return outcome;
    };
    if (settings.quiet && parser.progress->count() > 0) return refuse("--quiet and --progress contradict each other");
    if (settings.force && settings.sweep.resume)
        return refuse("--force and --resume contradict each other (--force empties the folder, --resume goes on "
                      "with it)");
    if (settings.sweep.axes == std::vector<std::string>{"none"}) settings.sweep.axes.clear();
    if (parser.box->count() > 0 && !parser.boxScaled && !(settings.box > 0)) {
        outcome.exitCode = 2;
        outcome.error = std::string(model.programName) + ": --box must be above 0";
        return outcome;
    }
    if (parser.untilConversion->count() > 0 && !parser.untilOff &&
        !(settings.untilConversion >= 0 && settings.untilConversion <= 1)) {
        outcome.exitCode = 2;
        outcome.error = std::string(model.programName) + ": --until-conversion must be between 0 and 1";
        return outcome;
    }
    if (parser.wellMixedReplicas->count() > 0 && settings.wellMixedReplicas < 1) {
        outcome.exitCode = 2;
        outcome.error = std::string(model.programName) + ": --well-mixed-replicas must be 1 or more";
        return outcome;
    }
    if (parser.wellMixedK->count() > 0 && !(std::isfinite(settings.wellMixedK) && settings.wellMixedK > 0)) {
        outcome.exitCode = 2;
        outcome.error = std::string(model.programName) + ": --well-mixed-k must be a number above 0";
        return outcome;
    }
    settings.plots.clear();
    if (parser.plots != "none")
        for (const std::string& format : SplitList(parser.plots)) {
            if (format != "png" && format != "svg") {
                outcome.exitCode = 2;
                outcome.error = std::string(model.programName) + ": --plots: '" + parser.plots +
                                "' is not png, svg, png,svg or none";
                return outcome;
            }
            settings.plots.push_back(format);
        }
    settings.snapshotAt.clear();
    if (parser.snapshotAt != "none")
        for (const std::string& item : SplitList(parser.snapshotAt)) {
            double value = 0;
            if (item.empty() || !CLI::detail::lexical_cast(item, value)) {
                outcome.exitCode = 2;
                outcome.error = std::string(model.programName) + ": --snapshot-at: '" + item + "' is not a number";
                return outcome;
            }
            settings.snapshotAt.push_back(value);
        }
    if (settings.sweep.shard == "auto") {
        try {
            settings.sweep.shard = SlurmArrayShard(ProcessEnvironment()).Text();
        } catch (const std::invalid_argument& error) {
            outcome.exitCode = 2;
            outcome.error = std::string(model.programName) + ": " + error.what();
            return outcome;
        }
    }
    // Progress is shown by default when someone watches stderr.
    if (parser.progress->count() == 0) settings.progress = isatty(STDERR_FILENO) != 0;
    if (settings.quiet) settings.progress = false;
    const std::string problem = ValidateLabSettings(model, settings);
    if (!problem.empty()) {
        outcome.exitCode = 2;
        outcome.error = std::string(model.programName) + ": " + problem;
        return outcome;
    }
    outcome.run = true;
    return outcome;
}

std::string ValidateLabSettings(const LabModel& model, const LabSettings& s) {
    auto finite = [](double v) { return std::isfinite(v); };
    if (s.beads < 1) return "--beads must be 1 or more";
    if (!finite(s.box) || s.box < 0) return "--box must be above 0";
    if (!finite(s.energy)) return "--energy must be a finite number";
    if (s.energy < 0) return "--energy must be 0 or more";
    if (s.passes < 1) return "--passes must be 1 or more";
    // -1 is the default: no conversion target.
    if (!(s.untilConversion == -1 || (s.untilConversion >= 0 && s.untilConversion <= 1)))
        return "--until-conversion must be between 0 and 1";
    if (s.sampleEvery < 1) return "--sample-every must be 1 or more";
    if (s.replicas < 1) return "--replicas must be 1 or more";
    for (double x : s.snapshotAt)
        if (!finite(x) || x < 0 || x > 1) return "--snapshot-at values must be between 0 and 1";
    const double side = s.BoxSide();
    const double fraction = PackingFraction(s.beads, side);
    if (!(fraction <= maxPackingFraction)) {
        std::ostringstream message;
        message << s.beads << " beads in a box of side " << side << " cover " << fraction
                << " of its area; random placement cannot finish above " << maxPackingFraction;
        return message.str();
    }
    return model.Validate(s);
}

std::vector<std::string> SweepableOptionNames(const LabModel& model) {
    LabSettings scratch;
    Parser parser(model, scratch);
    return SweepableNames(parser.app);
}

ParseOutcome ParseMergeArguments(const LabModel& model, const std::vector<std::string>& args, MergeRequest& request) {
    const std::string program = model.programName;
    ParseOutcome outcome;
    CLI::App app("Combines the shard folders of one run into the files the whole run writes.", program + " merge");
    app.add_option("DIR", request.parts, "the shard folders, all K of them")->required();
    app.add_option("--out", request.out, "the folder for the merged run")->required();
    app.add_flag("--force", request.force, "write into an output folder that is not empty");
    app.add_flag("--quiet", request.quiet, "no messages except errors");
    try {
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        outcome.exitCode = 0;
        outcome.output = app.help();
        return outcome;
    } catch (const CLI::ParseError& error) {
        outcome.exitCode = 2;
        outcome.error = program + " merge: " + error.what();
        return outcome;
    }
    outcome.run = true;
    return outcome;
}
