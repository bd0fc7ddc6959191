#include "lab/program/ResumedRun.hpp"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "lab/core/ExitStatus.hpp"
#include "lab/disk/CsvFormat.hpp"
#include "lab/disk/WholeFile.hpp"
#include "lab/run/LabOptions.hpp"
#include "lab/run/RunArguments.hpp"
#include "lab/run_folder/OutputFolder.hpp"
#include "lab/run_folder/RunRecord.hpp"
#include "lab/sweep/SweepPlan.hpp"

namespace fs = std::filesystem;

namespace {

ResumedRun Refused(const LabModel& model, int status, const std::string& problem) {
    ResumedRun run;
    run.status = status;
    run.problem = std::string(model.programName) + ": " + problem;
    return run;
}

// A setting's value as an option takes it: "50", "off", "none", "0.2,0.5".
std::string OptionValue(const nlohmann::json& value) {
    if (value.is_null()) return "off";
    if (value.is_boolean()) return value.get<bool>() ? "on" : "off";
    if (value.is_number_float()) return CsvNumber(value.get<double>());
    if (value.is_number()) return value.dump();
    if (value.is_string()) return value.get<std::string>();
    if (value.is_array()) {
        std::string list;
        for (const nlohmann::json& item : value) list += (list.empty() ? "" : ",") + OptionValue(item);
        return list.empty() ? "none" : list;
    }
    return value.dump();
}

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text.empty() ? "none" : text;
}

// "--energy is 50 there, 0 here" for every option of the run's identity
// that differs between the recorded run and the run as given; the replica
// count aside, which may grow.
std::vector<std::string> Differences(const RunRecord& there, const RunRecord& here) {
    std::vector<std::string> found;
    const auto add = [&found](const std::string& option, const std::string& a, const std::string& b) {
        found.push_back(option + " is " + a + " there, " + b + " here");
    };
    if (there.seed != here.seed) add("--seed", std::to_string(there.seed), std::to_string(here.seed));
    for (const auto& item : there.settings.items()) {
        const std::string& key = item.key();
        if (key == "replicas" || key == "box_given" || !here.settings.contains(key)) continue;
        const nlohmann::json& a = item.value();
        const nlohmann::json& b = here.settings.at(key);
        std::string option = "--" + key;
        std::replace(option.begin(), option.end(), '_', '-');
        if (key == "box") {
            const bool givenThere = there.settings.value("box_given", false);
            const bool givenHere = here.settings.value("box_given", false);
            if (a != b || givenThere != givenHere)
                add(option, givenThere ? OptionValue(a) : "scaled", givenHere ? OptionValue(b) : "scaled");
        } else if (a != b) {
            add(option, OptionValue(a), OptionValue(b));
        }
    }
    if (there.sweep != here.sweep) add("--sweep", Joined(there.sweep), Joined(here.sweep));
    if (there.shard.Text() != here.shard.Text()) add("--shard", there.shard.Text(), here.shard.Text());
    return found;
}

// The run the folder records; status 0 with resumes false when it holds none.
ResumedRun RecordedRun(const LabModel& model, const LabSettings& given, RunRecord& record) {
    const std::string& dir = given.out;
    const std::string recordPath = (fs::path(dir) / runRecordFile).string();
    std::error_code ec;
    const bool exists = fs::exists(dir, ec);
    if (!fs::exists(recordPath, ec)) {
        if (given.sweep.resumeOrStart && (!exists || HoldsNothing(dir))) return {};
        const std::string start = given.sweep.resumeOrStart ? "" : "; a run starts without --resume";
        if (!exists) return Refused(model, statusFailed, "--resume: " + dir + " does not exist: there is no run to resume" + start);
        return Refused(model, statusFailed, "--resume: " + dir + " holds no run to resume (no " + runRecordFile + ")" + start);
    }
    std::string text;
    if (!ReadWholeFile(recordPath, text)) return Refused(model, statusFailed, "--resume: cannot read " + recordPath);
    try {
        record = ParseRunRecord(text);
    } catch (const std::exception& error) {
        return Refused(model, statusFailed, "--resume: " + recordPath + " " + error.what());
    }
    if (record.program != model.programName)
        return Refused(model, statusFailed,
                       "--resume: " + dir + " holds a run of " + record.program + "; resume it with that program");
    ResumedRun run;
    run.resumes = true;
    return run;
}

// The options that may change as a run goes on: they shape its outputs, or
// add replicas, and leave the replicas on disk as they are.
const std::vector<std::string> changeableOptions = {"--replicas",   "--plots",
                                                    "--plot-figure", "--well-mixed",
                                                    "--well-mixed-replicas", "--well-mixed-k"};

bool Among(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The recorded arguments, less those given again, then those given: what
// the given options must agree with. The recorded shard unless one is given.
std::vector<std::string> ArgumentsOf(const LabModel& model, const RunRecord& record,
                                     const std::vector<std::string>& givenNames, const std::vector<std::string>& args) {
    std::vector<std::string> merged = WithoutOptions(model, record.arguments, givenNames);
    if (!record.shard.Whole() && !Among(givenNames, "--shard")) merged.insert(merged.end(), {"--shard", record.shard.Text()});
    merged.insert(merged.end(), args.begin(), args.end());
    return merged;
}

// The arguments the run goes on with, once the given ones agree: the
// recorded ones in their order, each that may change as given in its place;
// then the others that may change, and those of where and how it runs. An
// option of the run's identity given again stays as recorded.
std::vector<std::string> GoingOnWith(const LabModel& model, const RunRecord& record,
                                     const std::vector<std::string>& givenNames, const std::vector<std::string>& args) {
    std::vector<std::string> recorded = record.arguments;
    if (!record.shard.Whole() && !Among(givenNames, "--shard")) recorded.insert(recorded.end(), {"--shard", record.shard.Text()});
    const std::vector<OptionWords> given = OptionsOf(model, args);
    std::vector<OptionWords> kept;
    std::vector<std::string> placed;
    const auto place = [&](const std::string& name) {
        for (const OptionWords& option : given)
            if (option.name == name) kept.push_back(option);
        placed.push_back(name);
    };
    for (const OptionWords& option : OptionsOf(model, recorded)) {
        if (!Among(changeableOptions, option.name) || !Among(givenNames, option.name)) {
            kept.push_back(option);
        } else if (!Among(placed, option.name)) {
            place(option.name);
        }
    }
    for (const OptionWords& option : given)
        if (!Among(placed, option.name) && (Among(changeableOptions, option.name) || IsRunLocalOption(option.name)))
            kept.push_back(option);
    return WordsOf(kept);
}

// The plan of a run read from `args`, for its record.
RunRecord RecordOf(const LabModel& model, const std::vector<std::string>& args, const std::string& dir,
                   LabSettings& settings, std::string& problem) {
    const ParseOutcome parsed = ParseLabSettings(model, args, settings);
    std::string line = parsed.error;
    if (parsed.run) {
        try {
            return PlanSweep(model, settings, args, dir).record;
        } catch (const UsageError& error) {
            line = error.what();
        }
    }
    // The problem alone, without the program's name the line starts with.
    const std::string name = std::string(model.programName) + ": ";
    problem = line.rfind(name, 0) == 0 ? line.substr(name.size()) : line;
    return {};
}

}  // namespace

ResumedRun ResumeRun(const LabModel& model, const LabSettings& given, const std::vector<std::string>& givenNames,
                     const std::vector<std::string>& args) {
    const std::string& dir = given.out;
    if (dir.empty())
        return Refused(model, statusUsage,
                       std::string(given.sweep.resume ? "--resume" : "--resume-or-start") +
                           " needs --out, the folder of the run");
    RunRecord record;
    ResumedRun run = RecordedRun(model, given, record);
    if (run.status != 0) return run;
    if (!run.resumes) {
        // --resume-or-start and no run: the run starts as given.
        const std::string problem = ValidateLabSettings(model, given);
        if (!problem.empty()) return Refused(model, statusUsage, problem);
        run.args = args;
        run.settings = given;
        return run;
    }
    LabSettings recorded;
    std::string problem;
    std::vector<std::string> recordedArgs = ArgumentsOf(model, record, {}, {});
    const RunRecord there = RecordOf(model, recordedArgs, dir, recorded, problem);
    if (!problem.empty())
        return Refused(model, statusFailed,
                       "--resume: " + dir + "/" + runRecordFile + " records a run this program does not take: " + problem);
    const std::vector<std::string> compared = ArgumentsOf(model, record, givenNames, args);
    const RunRecord here = RecordOf(model, compared, dir, run.settings, problem);
    if (!problem.empty()) return Refused(model, statusUsage, problem);
    const std::vector<std::string> differences = Differences(there, here);
    if (!differences.empty()) {
        std::string text;
        for (const std::string& d : differences) text += (text.empty() ? "" : "; ") + d;
        return Refused(model, statusFailed, "--resume: " + dir + " holds another run: " + text);
    }
    run.args = GoingOnWith(model, record, givenNames, args);
    RecordOf(model, run.args, dir, run.settings, problem);
    if (!problem.empty()) return Refused(model, statusUsage, problem);
    run.settings.sweep.resume = true;
    run.settings.sweep.resumeOrStart = false;
    return run;
}
