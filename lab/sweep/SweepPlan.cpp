#include "lab/sweep/SweepPlan.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "lab/core/LabVersion.hpp"
#include "lab/core/Shard.hpp"
#include "lab/run/LabOptions.hpp"
#include "lab/run/RunArguments.hpp"
#include "lab/run_folder/ReplicaFile.hpp"
#include "lab/sweep/SweepAxis.hpp"

namespace {

std::string JoinValues(const SweepAxis& axis) {
    std::string text = axis.name + "=";
    for (std::size_t i = 0; i < axis.values.size(); ++i) text += (i ? "," : "") + axis.values[i];
    return text;
}

}  // namespace

SweepPlan PlanSweep(const LabModel& model, const LabSettings& base, const std::vector<std::string>& args,
                    const std::string& dir) {
    const std::string program = model.programName;
    SweepPlan plan;
    plan.dir = dir;
    std::vector<SweepAxis> axes;
    try {
        const std::vector<std::string> names = SweepableOptionNames(model);
        for (const std::string& text : base.sweep.axes) axes.push_back(ParseSweepAxis(text, names));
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

    plan.plotFigures = base.sweep.plotFigures;
    if (plan.plotFigures.empty()) plan.plotFigures = {"pdi"};
    if (plan.plotFigures == std::vector<std::string>{"none"}) plan.plotFigures.clear();
    for (const std::string& figure : plan.plotFigures) {
        if (std::find(model.figureNames.begin(), model.figureNames.end(), figure) == model.figureNames.end()) {
            std::string known;
            for (const std::string& name : model.figureNames) known += (known.empty() ? "" : ", ") + name;
            throw UsageError(program + ": --plot-figure: '" + figure + "' is not a figure (" + known + ")");
        }
    }

    const std::vector<std::string> arguments = RunArguments(args);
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

    const nlohmann::json identity = RunIdentity(model, base);
    plan.record.program = program;
    plan.record.version = labVersion;
    plan.record.sources = labSources;
    plan.record.seed = base.seed;
    plan.record.settings = identity.at("settings");
    plan.record.replicas = base.replicas;
    plan.record.preset = base.preset;
    for (const SweepAxis& axis : axes) plan.record.sweep.push_back(JoinValues(axis));
    plan.record.arguments = arguments;
    return plan;
}
