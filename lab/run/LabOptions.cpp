/*
 * Turns a run's command line into checked LabSettings. RunOptions::Add registers the options on a
 * CLI11 app and binds most of them straight to the settings; once the words are parsed, Check
 * handles what parsing alone cannot: contradictions, preset values, lists, the default for
 * progress and the kernel. Problems travel as strings, an empty one meaning no problem, and the
 * first one found ends the checking. Add must run before Check, which asks the stored app what was
 * given. The free functions further down register the same options on a scratch app to list the
 * sweepable ones and to split argument lists.
 */
#include "lab/run/LabOptions.hpp"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <CLI/CLI.hpp>

#include "lab/core/LabVersion.hpp"
#include "lab/processes/SlurmEnvironment.hpp"
#include "lab/processes/WorkerPool.hpp"
#include "lab/results/KernelSource.hpp"
#include "lab/run/OptionChecks.hpp"

namespace {

// An empty item between commas is kept, so "a,,b" gives "a", "" and "b", and both callers refuse
// the empty one. A trailing comma adds no item, and an empty text gives an empty list.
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
    // take_all keeps every --sweep that is given. default_str here and below sets only the text
    // that the help shows, not the bound value, so ReadLists has to turn a typed "none" into an
    // empty list.
    app.add_option("--sweep", request.axes,
                   "NAME=v1,v2,... or NAME=start:stop:step: run every value of the numeric option NAME (no "
                   "dashes); repeat for a grid of all combinations")
        ->take_all()
        ->check(notEmpty)
        ->default_str("none");
    // The word "auto" is stored as it stands; ReadLists replaces it with the task's shard after
    // parsing.
    app.add_option("--shard", request.shard,
                   "k/K: run only the k-th of K equal parts of the (setting, replica) list; merge the parts "
                   "with `merge`; auto: this task's place in a Slurm job array (SLURM_ARRAY_TASK_ID of "
                   "SLURM_ARRAY_TASK_MIN to _MAX, or _COUNT)")
        ->check(notEmpty)
        ->default_str("1/1");
    app.add_flag("--resume", request.resume,
                 "go on with the run in --out, whose run.json gives its options (those given must agree, but for "
                 "--replicas, which may add replicas, and the plots and the well-mixed model): run the replicas "
                 "not complete on disk");
    app.add_flag("--resume-or-start", request.resumeOrStart,
                 "as --resume, or start the run when --out holds none (for a job that may run again)");
    // The whole-number validators must be attached with transform, not check: they rewrite the
    // text, "010" into "10", before CLI11 converts it, and check would let them change only a
    // copy.
    app.add_option("--jobs", request.jobs, "worker processes running replicas at once, 1 to 4096")
        ->transform(WholeNumberFrom(1, maxJobs, "4"))
        ->default_str(std::to_string(DefaultJobs()) +
                      " (the processors this process may use, at most SLURM_CPUS_PER_TASK)");
    app.add_option("--plot-figure", request.plotFigures,
                   "final figures plotted against the first swept option, comma-separated, or none")
        ->delimiter(',')
        ->check(notEmpty)
        ->default_str("pdi");
}

// The presets, a line each, for the end of the help.
std::string PresetsHelp(const LabModel& model) {
    std::ostringstream text;
    text << "Presets (--preset), the regimes of docs/what-space-does.md:";
    for (const LabPreset& preset : model.presets) {
        text << "\n  " << preset.name << ": " << preset.description << ";";
        for (const std::string& a : preset.arguments) text << " " << a;
        text << "; --watch paced at " << preset.passesPerSecond
             << (preset.passesPerSecond == 1 ? " pass" : " passes") << " a second";
    }
    return text.str();
}

// The footer of --help: what the model's units mean, its presets and what a
// sweep can vary.
std::string HelpFooter(const LabModel& model, const std::vector<std::string>& sweepable) {
    std::string names;
    for (const std::string& name : sweepable) names += (names.empty() ? "" : ", ") + name;
    // unitsHelp may be null, and a std::string must not be built from a null pointer, so an empty
    // text takes its place.
    return std::string("\n") + (model.unitsHelp ? model.unitsHelp : "") + "\n\n" + PresetsHelp(model) +
           "\n\nOptions --sweep can vary: " + names + ".";
}

// "1 pass/s; with a preset, its own: terminating 1, ..." for --speed's default.
std::string PresetPaces(const LabModel& model) {
    std::ostringstream text;
    text << watchDefaultSpeed << " pass/s; with a preset, its own:";
    for (std::size_t i = 0; i < model.presets.size(); ++i)
        text << (i ? ", " : " ") << model.presets[i].name << " " << model.presets[i].passesPerSecond;
    return text.str();
}

// Picks the options by the type name that CLI11 gives them. That name also carries the description
// of each validator on the option, so the comparison works only because the numeric validators of
// OptionChecks leave their description empty; a validator with one would make the type "INT:..."
// and drop its option from the sweep without an error. Flags and text options have other type
// names and fall out here too.
std::vector<std::string> SweepableNames(const CLI::App& app) {
    std::vector<std::string> names;
    for (const CLI::Option* option : app.get_options()) {
        const std::string type = option->get_type_name();
        if (type != "INT" && type != "UINT" && type != "FLOAT") continue;
        const std::string name = option->get_name(false, true);
        // Numeric options that a sweep may not vary. A new numeric option, the model's own
        // included, becomes sweepable by itself unless its name is added here.
        if (name == "--replicas" || name == "--sample-every" || name == "--jobs" || name == "--well-mixed-replicas" ||
            name == "--well-mixed-k" || name == "--speed")
            continue;
        // Drops the two dashes: "--beads" is swept as "beads".
        names.push_back(name.substr(2));
    }
    return names;
}

// The formats of --plots, or a problem.
std::string ReadPlots(const std::string& text, LabSettings& settings) {
    // The list is cleared first, so the result depends on `text` alone and "none" leaves it empty.
    // "none" counts only as the whole text: in "png,none" it is an unknown format and is refused.
    // Order and duplicates are kept as given.
    settings.plots.clear();
    if (text == "none") return "";
    for (const std::string& format : SplitList(text)) {
        if (format != "png" && format != "svg") return "--plots: " + QuotedValue(text) + " is not png, svg, png,svg or none";
        settings.plots.push_back(format);
    }
    return "";
}

// The conversions of --snapshot-at, or a problem.
std::string ReadSnapshots(const std::string& text, LabSettings& settings) {
    // Works as ReadPlots does, but a problem quotes the single item at fault: "0.25,2" stores 0.25
    // and then refuses '2'. The list may thus be half filled when a problem comes back.
    settings.snapshotAt.clear();
    if (text == "none") return "";
    for (const std::string& item : SplitList(text)) {
        double value = 0;
        // ReadFiniteNumber has already refused NaN and infinities, so two comparisons are enough
        // for the range. Both ends, 0 and 1, are accepted.
        if (!ReadFiniteNumber(item, value) || value < 0 || value > 1)
            return "--snapshot-at: " + QuotedValue(item) +
                   " is not a fraction from 0 to 1, such as 0.5 (or a list, 0.25,0.5, or none)";
        settings.snapshotAt.push_back(value);
    }
    return "";
}

// The flags that contradict each other.
std::string CheckFlags(const LabSettings& settings, bool progressGiven) {
    // Whether --progress was typed comes in as an argument, because settings.progress alone cannot
    // tell a typed flag from a default.
    if (settings.quiet && progressGiven) return "--quiet and --progress contradict each other";
    if (settings.force && settings.sweep.resume)
        return "--force and --resume contradict each other (--force empties the folder, --resume goes on with it)";
    if (settings.force && settings.sweep.resumeOrStart)
        return "--force and --resume-or-start contradict each other (--force empties the folder, --resume-or-start "
               "goes on with it)";
    if (settings.sweep.resume && settings.sweep.resumeOrStart) return "--resume and --resume-or-start: give one of them";
    return "";
}

// The live view's own options, which a run without it would silently
// ignore.
std::string CheckLiveViewOptions(const LabSettings& settings, const std::vector<std::string>& given) {
    // `given` holds only what was typed, without the options a preset adds, so a message here is
    // about a word the user can find on the command line.
    if (settings.watch) return "";
    for (const char* name : {"--paused", "--speed"})
        if (std::find(given.begin(), given.end(), name) != given.end())
            return std::string(name) + " is an option of the live view: give --watch with it";
    return "";
}

}  // namespace

// Keeps the app for Check and ApplyPreset, which ask it for options and counts, so the app must
// outlive both. The order of the calls is the order in which Check lists the given options.
void RunOptions::Add(CLI::App& app) {
    app_ = &app;
    AddRunOptions(app);
    AddOutputOptions(app);
    AddWatchOptions(app);
    model_.AddOptions(app, settings_);
    AddWellMixedOptions(app);
    AddSweepOptions(app, settings_.sweep);
}

void RunOptions::AddRunOptions(CLI::App& app) {
    LabSettings& s = settings_;
    app.add_option("--beads", s.beads, "beads in the box, 1 to 2147483647")->transform(WholeNumberFrom(1, maxBeads, "300"));
    // The word "scaled" is handed on as 0, a value the range refuses when typed as a number, so a
    // box of 0 can only mean scaled. By the formula in the help, 1200 beads then get a side of 60
    // x sqrt(4) = 120.
    app.add_option("--box", s.box,
                   "box side, in bead radii (the programs' units), above 0; scaled: 60 x sqrt(beads/300), the "
                   "programs' density")
        ->transform(NumberInOrWord(0, false, std::numeric_limits<double>::infinity(), false, "80", "scaled", "0",
                               boxScaled_))
        ->default_str("scaled");
    app.add_option("--energy", s.energy, model_.energyHelp ? model_.energyHelp : "energy, panel units")
        ->check(NumberIn(0, true, std::numeric_limits<double>::infinity(), false, "50"));
    app.add_option("--passes", s.passes,
                   "reaction passes, 1 or more (one after the first Brownian step, then one every 100 steps); with "
                   "--until-conversion, the most a replica runs")
        ->transform(WholeNumberFrom(1, std::numeric_limits<long>::max(), "1000"));
    // "off" becomes -1, outside the range of 0 to 1, so it cannot be confused with a real target;
    // a typed "-1" is refused. ValidateLabSettings knows the same marker.
    app.add_option("--until-conversion", s.untilConversion,
                   "stop a replica when its conversion (as the program's panel shows it) reaches this fraction, 0 "
                   "to 1; off: run every pass")
        ->transform(NumberInOrWord(0, true, 1, true, "0.5", "off", "-1", untilOff_))
        ->default_str("off");
    app.add_option("--sample-every", s.sampleEvery, "reaction passes between samples, 1 or more")
        ->transform(WholeNumberFrom(1, std::numeric_limits<long>::max(), "10"));
    app.add_option("--replicas", s.replicas, "independent runs of each setting, 1 to 99999")
        ->transform(WholeNumberFrom(1, maxReplicas, "8"));
    // The seed has its own validator because its upper end, 2^64-1, does not fit the long long
    // that WholeNumberFrom works with.
    app.add_option("--seed", s.seed, "seed, 0 to 2^64-1; replica r is seeded from (seed, r)")
        ->transform(UnsignedWholeNumberUpTo(std::numeric_limits<std::uint64_t>::max(), "7"));
}

void RunOptions::AddOutputOptions(CLI::App& app) {
    LabSettings& s = settings_;
    app.add_option("--out", s.out, "output folder")
        ->check(notEmpty)
        ->default_str(std::string(model_.programName) + "-DATE-TIME, new");
    // --plots and --snapshot-at are bound to members of this object, not to the settings: they are
    // lists with a "none" word, which ReadLists takes apart later.
    app.add_option("--plots", plots_, "plot formats: png, svg, png,svg or none")->check(notEmpty);
    app.add_option("--snapshot-at", snapshotAt_,
                   "conversions (fractions, 0 to 1) at which the distribution is also kept, comma-separated, or none")
        ->check(notEmpty);
    app.add_flag("--force", s.force, "empty the output folder of an earlier run's files first (files of others stay)");
    // The option itself is kept so that Check can count it and choose the default from the
    // terminal only when the flag was not typed.
    progress_ = app.add_flag("--progress", s.progress,
                             "show replicas done, passes, rate and time left on stderr (default: when stderr is a "
                             "terminal)")
                    ->default_str("");
    app.add_flag("--quiet", s.quiet, "no progress and no messages except errors");
    app.add_flag("--watch", s.watch,
                 "show replica 0 live in a window, its box and plots beside it (needs a display); the files are "
                 "those of the same run without it");
}

// --preset, which any run takes, and the live view's --paused and --speed,
// which change nothing a run writes.
void RunOptions::AddWatchOptions(CLI::App& app) {
    LabSettings& s = settings_;
    std::vector<std::string> names;
    // The accepted words come from the model's presets, so a new preset needs no change here.
    for (const LabPreset& preset : model_.presets) names.push_back(preset.name);
    app.add_option("--preset", s.preset,
                   "start from the settings of a regime (listed below); options given beside it keep their own "
                   "values")
        ->check(OneOfWords(names))
        ->default_str("none");
    app.add_flag("--paused", s.paused, "with --watch: start paused, until Space");
    app.add_option("--speed", s.speed, "with --watch: the pace, reaction passes a second, 0.1 to 5000 (+ and - change it)")
        ->check(NumberIn(watchSlowestSpeed, true, watchFastestSpeed, true, "5"))
        ->default_str(PresetPaces(model_));
}

// The preset's options that were not given, read as if they had been; the
// preset's values are its regime's, which every check takes.
std::string RunOptions::ApplyPreset() {
    // Looks for the chosen preset by name; when none matches, as when no preset was asked for,
    // nothing changes. It runs after parsing, so an option's count says whether the user typed it.
    for (const LabPreset& preset : model_.presets) {
        if (preset.name != settings_.preset) continue;
        // The arguments are read in pairs, a name and its value, so a flag without a value cannot
        // stand among them. The condition i + 1 < size() keeps the value's index inside the list.
        for (std::size_t i = 0; i + 1 < preset.arguments.size(); i += 2) {
            // get_option throws when the app has no such option, and this call is outside the try,
            // so a preset may name only options that Add registers.
            CLI::Option* option = app_->get_option(preset.arguments[i]);
            // What was typed wins: with "--beads 100" on the command line, a preset's "--beads
            // 500" is skipped. The same test makes the first value count if a preset names an
            // option twice.
            if (option->count() > 0) continue;
            try {
                option->add_result(preset.arguments[i + 1]);
                // Parsing is over, so adding the result would not reach the settings by itself.
                // run_callback runs the option's validators, converts the text and stores it; a
                // value they refuse throws and becomes the problem returned below.
                option->run_callback();
            } catch (const CLI::Error& error) {
                return "--preset " + settings_.preset + ": " + error.what();
            }
        }
    }
    return "";
}

void RunOptions::AddWellMixedOptions(CLI::App& app) {
    LabSettings& s = settings_;
    // OneOfWords lets only "on" and "off" through, so comparing with "on" is enough. The lambda
    // refers to the settings object itself, which must live as long as the app may call it.
    app.add_option_function<std::string>(
           "--well-mixed", [&s](const std::string& value) { s.wellMixed = value == "on"; },
           "run the well-mixed model (the box's rules without space) beside the box: on or off")
        ->check(OneOfWords({"on", "off"}))
        ->default_str("on");
    app.add_option("--well-mixed-replicas", s.wellMixedReplicas, "well-mixed replicas of each setting, 1 or more")
        ->transform(WholeNumberFrom(1, std::numeric_limits<int>::max(), "80"))
        ->default_str(std::to_string(wellMixedReplicasPerBox) + " x --replicas");
    app.add_option("--well-mixed-k", s.wellMixedK, "the well-mixed model's contact area k, box units^2, above 0")
        ->check(NumberIn(0, false, std::numeric_limits<double>::infinity(), false, "1.0053"))
        ->default_str("the contact ring's, 2 pi x 0.16 = 1.0053");
    app.add_option("--kernel-from", s.kernelFrom,
                   "a run's folder (of this program and its sources) whose measured reaction kernel a kernel model runs "
                   "on beside the box, a prediction of this run's curves, or none")
        ->check(notEmpty)
        ->default_str("none");
}

// The lists and words read after every option: the formats, the snapshots,
// the sweep's "none" and a Slurm shard's place.
std::string RunOptions::ReadLists() {
    // Only a lone "none" clears the axes; beside other axes it stays in the list as an axis text.
    if (settings_.sweep.axes == std::vector<std::string>{"none"}) settings_.sweep.axes.clear();
    std::string problem = ReadPlots(plots_, settings_);
    if (problem.empty()) problem = ReadSnapshots(snapshotAt_, settings_);
    // The environment is read only for "auto" and only when the lists were fine, so a run with an
    // explicit shard does not depend on Slurm's variables.
    if (!problem.empty() || settings_.sweep.shard != "auto") return problem;
    try {
        settings_.sweep.shard = SlurmArrayShard(ProcessEnvironment()).Text();
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
    return "";
}

std::string RunOptions::Check() {
    // Taken while the parser is there to ask.
    given_.clear();
    // Must come before ApplyPreset, which adds results to options and so raises their counts;
    // afterwards a preset's options would look as if they had been typed.
    for (const CLI::Option* option : app_->get_options())
        if (option->count() > 0 && !option->get_lnames().empty()) given_.push_back("--" + option->get_lnames().front());
    // The order matters: the flag checks look at what was typed, then the preset fills the gaps,
    // and only then are the lists read, so that a preset's --plots or --snapshot-at is split as
    // well.
    std::string problem = CheckFlags(settings_, progress_->count() > 0);
    if (problem.empty()) problem = CheckLiveViewOptions(settings_, given_);
    if (problem.empty()) problem = ApplyPreset();
    if (problem.empty()) problem = ReadLists();
    if (!problem.empty()) return problem;
    // Progress is shown by default when someone watches stderr.
    if (progress_->count() == 0) settings_.progress = isatty(STDERR_FILENO) != 0;
    // Has the last word over the terminal default above. A typed --progress cannot get here
    // together with --quiet, as CheckFlags has refused the pair.
    if (settings_.quiet) settings_.progress = false;
    // The kernel of --kernel-from is read with the options, a resumed
    // run's too.
    problem = ReadKernelSource();
    if (!problem.empty()) return problem;
    // A resumed run's settings are those of its run.json with these: they
    // are checked as a whole once read from both.
    if (settings_.sweep.resume || settings_.sweep.resumeOrStart) return "";
    return ValidateLabSettings(model_, settings_);
}

// From here on an empty kernelFrom means no kernel. The test of wellMixed needs the final value,
// so this runs after ApplyPreset.
std::string RunOptions::ReadKernelSource() {
    if (settings_.kernelFrom == "none") settings_.kernelFrom.clear();
    if (settings_.kernelFrom.empty()) return "";
    if (!settings_.wellMixed) return "--kernel-from runs beside the well-mixed model: not with --well-mixed off";
    return ReadKernelFrom(model_, settings_);
}

CommandTitle RunTitle(const LabModel& model) {
    CommandTitle title;
    title.program = model.programName;
    title.description = model.description;
    title.version = std::string(model.programName) + " " + labVersion + " (sources " + labSources + ")";
    // The names come from a fresh registration of the real options, so the help cannot fall out of
    // step with what a sweep accepts.
    title.footer = HelpFooter(model, SweepableOptionNames(model));
    return title;
}

// `options` lives until the parse returns, which the app needs: its bindings point into this
// object as well as into `settings`.
ParseOutcome ParseLabSettings(const LabModel& model, const std::vector<std::string>& args, LabSettings& settings) {
    RunOptions options(model, settings);
    return ParseCommandLine(RunTitle(model), options, args);
}

// Repeats ranges that the validators already check, because settings can also be put together
// without them, as when a run is resumed. The cheap range checks come first, so the packing check
// and the model's rules can count on them.
std::string ValidateLabSettings(const LabModel& model, const LabSettings& s) {
    auto finite = [](double v) { return std::isfinite(v); };
    if (s.beads < 1) return "--beads must be 1 or more";
    // 0 passes although the message says "above 0": it is the marker for a scaled box.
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
    // The side is taken from BoxSide() and not from s.box, which may hold the marker 0.
    const double side = s.BoxSide();
    const double fraction = PackingFraction(s.beads, side);
    // Written as a negated <= so that a NaN fraction is refused too; with > it would pass, since
    // every comparison with NaN is false.
    if (!(fraction <= maxPackingFraction)) {
        std::ostringstream message;
        message << s.beads << " beads in a box of side " << side << " cover " << fraction
                << " of its area; random placement cannot finish above " << maxPackingFraction;
        return message.str();
    }
    return model.Validate(s);
}

// Nothing is parsed here: the options are registered only to read their names and types. `app` is
// declared last and so destroyed first, while the objects it is bound to still exist.
std::vector<std::string> SweepableOptionNames(const LabModel& model) {
    LabSettings scratch;
    RunOptions options(model, scratch);
    CLI::App app;
    options.Add(app);
    return SweepableNames(app);
}

// Splits the words by asking the registered options how many values they take; the values are not
// checked. For example "--beads", "500", "--paused", "--seed=7" gives three entries: --beads with
// two words, --paused with one and --seed with one. Every word lands in exactly one entry and the
// order is kept.
std::vector<OptionWords> OptionsOf(const LabModel& model, const std::vector<std::string>& args) {
    LabSettings scratch;
    RunOptions options(model, scratch);
    CLI::App app;
    options.Add(app);
    std::vector<OptionWords> found;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Without a '=' find gives npos, and substr then returns the whole word.
        const std::string name = args[i].substr(0, args[i].find('='));
        const CLI::Option* option = name.rfind("--", 0) == 0 ? app.get_option_no_throw(name) : nullptr;
        if (option == nullptr) {
            found.push_back({"", {args[i]}});
            continue;
        }
        OptionWords words{name, {args[i]}};
        // The name equals the word only when there was no '='. With "--seed=7" the value is
        // already inside, so `most` is 0 and the next word is left alone; a flag also has 0.
        const int most = name == args[i] ? option->get_items_expected_max() : 0;
        // A single value is taken whatever it looks like, so in "--seed -5" the "-5" stays with
        // its option. A list option stops at the first word that begins with "-".
        if (most == 1 && i + 1 < args.size()) {
            words.words.push_back(args[++i]);
        } else if (most > 1) {
            while (i + 1 < args.size() && args[i + 1].rfind("-", 0) != 0) words.words.push_back(args[++i]);
        }
        found.push_back(words);
    }
    return found;
}

// The inverse of OptionsOf: joining its entries unchanged gives back the same words in the same
// order.
std::vector<std::string> WordsOf(const std::vector<OptionWords>& options) {
    std::vector<std::string> words;
    for (const OptionWords& option : options) words.insert(words.end(), option.words.begin(), option.words.end());
    return words;
}

// `names` are written with dashes, as "--jobs". Every occurrence goes, in either spelling: without
// "--jobs", the words "--jobs", "4", "--seed=7", "--jobs=2" leave "--seed=7". Words that belong to
// no option have an empty name and stay.
std::vector<std::string> WithoutOptions(const LabModel& model, const std::vector<std::string>& args,
                                        const std::vector<std::string>& names) {
    std::vector<OptionWords> kept;
    for (const OptionWords& option : OptionsOf(model, args))
        if (std::find(names.begin(), names.end(), option.name) == names.end()) kept.push_back(option);
    return WordsOf(kept);
}
