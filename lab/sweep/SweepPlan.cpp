#include "lab/sweep/SweepPlan.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "lab/core/LabVersion.hpp"
#include "lab/core/Shard.hpp"
#include "lab/run/LabOptions.hpp"
#include "lab/run/OptionHints.hpp"
#include "lab/run/RunArguments.hpp"
#include "lab/run_folder/ReplicaFile.hpp"
#include "lab/sweep/SweepAxis.hpp"

namespace {

// An axis p with values 0.1 and 0.2 gives "p=0.1,0.2".
std::string JoinValues(const SweepAxis& axis) {
    std::string text = axis.name + "=";
    for (std::size_t i = 0; i < axis.values.size(); ++i) text += (i ? "," : "") + axis.values[i];
    return text;
}

}  // namespace

namespace {

// The sweep's axes, read from --sweep, with their grid and the shard into
// the plan; an axis may not be given as an option too.
std::vector<SweepAxis> ReadAxes(const LabModel& model, const LabSettings& base, const std::vector<std::string>& args,
                                SweepPlan& plan) {
    const std::string program = model.programName;
    std::vector<SweepAxis> axes;
    try {
        const std::vector<std::string> names = SweepableOptionNames(model);
        for (const std::string& text : base.sweep.axes) {
            // An option of the other program's model is named as such.
            const std::string name = text.substr(0, text.find('='));
            const OtherProgram other = OtherProgramWith(program, "--" + name);
            if (!name.empty() && !other.program.empty() &&
                std::find(names.begin(), names.end(), name) == names.end())
                throw UsageError(program + ": --sweep: '" + name + "' is an option of " + other.program + " (" +
                                 other.model + "), not of " + program);
            axes.push_back(ParseSweepAxis(text, names));
        }
        plan.points = SweepGrid(axes);
        if (!base.sweep.shard.empty()) plan.record.shard = ParseShard(base.sweep.shard);
    } catch (const std::invalid_argument& error) {
        throw UsageError(program + ": " + error.what());
    }
    for (const SweepAxis& axis : axes) {
        for (const std::string& arg : args) {
            if (arg == "--" + axis.name || arg.rfind("--" + axis.name + "=", 0) == 0) {
                throw UsageError(program + ": --sweep: '" + axis.name + "' is swept and also given as --" + axis.name);
            }
        }
    }
    return axes;
}

// The figures plotted against the first swept option: pdi unless named,
// none for "none", each one of the model's.
std::vector<std::string> PlotFiguresOf(const LabModel& model, const LabSettings& base) {
    std::vector<std::string> figures = base.sweep.plotFigures;
    if (figures.empty()) figures = {"pdi"};
    if (figures == std::vector<std::string>{"none"}) figures.clear();
    for (const std::string& figure : figures) {
        if (std::find(model.figureNames.begin(), model.figureNames.end(), figure) == model.figureNames.end()) {
            std::string known;
            for (const std::string& name : model.figureNames) known += (known.empty() ? "" : ", ") + name;
            throw UsageError(std::string(model.programName) + ": --plot-figure: '" + figure + "' is not a figure (" +
                             known + ")");
        }
    }
    return figures;
}

// Each point's settings, parsed from the run's arguments with the point's
// values, and its folder inside `dir`.
void AddPoints(const LabModel& model, const LabSettings& base, const std::vector<std::string>& arguments,
               const std::string& dir, SweepPlan& plan) {
    const std::string program = model.programName;
    for (const SweepPoint& point : plan.points) {
        std::vector<std::string> pointArgs = arguments;
        // NAME=VALUE in one word, so that a negative value is not read as an option.
        for (const auto& [name, value] : point.overrides) pointArgs.push_back("--" + name + "=" + value);
        LabSettings settings;
        const ParseOutcome parsed = ParseLabSettings(model, pointArgs, settings);
        if (!parsed.run) {
            std::string problem = parsed.error;
            if (problem.rfind(program + ": ", 0) == 0) problem = problem.substr(program.size() + 2);
            throw UsageError(program + ": " + (point.FolderName().empty() ? "" : point.FolderName() + ": ") + problem);
        }
        const std::string folder = point.FolderName();
        settings.out = SettingDirIn(dir, folder);
        settings.progress = base.progress;
        settings.quiet = base.quiet;
        settings.speed = base.speed;
        settings.paused = base.paused;
        plan.dirs.push_back(settings.out);
        plan.settings.push_back(settings);
        plan.record.folders.push_back(folder);
    }
}

// The run record's identity: program, version, sources, seed, settings,
// replicas, preset, the axes in full and the arguments.
void FillRecord(const LabModel& model, const LabSettings& base, const std::vector<SweepAxis>& axes,
                const std::vector<std::string>& arguments, RunRecord& record) {
    const nlohmann::json identity = RunIdentity(model, base);
    record.program = model.programName;
    record.version = labVersion;
    record.sources = labSources;
    record.seed = base.seed;
    record.settings = identity.at("settings");
    record.replicas = base.replicas;
    record.preset = base.preset;
    for (const SweepAxis& axis : axes) record.sweep.push_back(JoinValues(axis));
    record.arguments = arguments;
}

}  // namespace

SweepPlan PlanSweep(const LabModel& model, const LabSettings& base, const std::vector<std::string>& args,
                    const std::string& dir) {
    SweepPlan plan;
    plan.dir = dir;
    const std::vector<SweepAxis> axes = ReadAxes(model, base, args, plan);
    plan.plotFigures = PlotFiguresOf(model, base);
    const std::vector<std::string> arguments = RunArguments(args);
    AddPoints(model, base, arguments, dir, plan);
    FillRecord(model, base, axes, arguments, plan.record);
    return plan;
}
