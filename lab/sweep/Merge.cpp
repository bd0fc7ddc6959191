/*
 * Joins the parts of one sharded run into a single output folder. Each PartFolder is filled as the
 * checks go on: first its path and record, then, by setting folder, the replicas found complete,
 * incomplete or without a well-mixed file; the same lists then tell the copying what to take. The
 * SweepPlan made from the first part's arguments serves both the checks and the writing. Refusals
 * come back as strings and failures in writing as exceptions, and RunMerge turns both into a
 * message and an exit status.
 */
#include "lab/sweep/Merge.hpp"

#include <filesystem>
#include <iostream>

#include "lab/core/ExitStatus.hpp"
#include "lab/core/LabVersion.hpp"
#include "lab/core/ReplicaCheck.hpp"
#include "lab/core/StopState.hpp"
#include "lab/disk/AtomicFile.hpp"
#include "lab/disk/RunLock.hpp"
#include "lab/disk/WholeFile.hpp"
#include "lab/processes/WorkerPool.hpp"
#include "lab/replica/WellMixedTask.hpp"
#include "lab/run/LabOptions.hpp"
#include "lab/run_folder/OutputFolder.hpp"
#include "lab/run_folder/ReplicaFile.hpp"
#include "lab/run_folder/RunFolderNames.hpp"
#include "lab/run_folder/WellMixedReplicaFile.hpp"
#include "lab/sweep/MergeCheck.hpp"
#include "lab/sweep/SweepOutputs.hpp"
#include "lab/sweep/SweepPlan.hpp"

namespace fs = std::filesystem;

// A merge takes its steps in order, each returning an empty string or the
// one-line refusal (without the program's name): the parts' records, their
// agreement, the run they lay out, every file of every part checked, the
// parts together, and only then the output folder, the copies and the run's
// files. So a refused merge writes nothing, and names the file in its part.

namespace {

// The parts' run records, in the order given.
std::string ReadPartRecords(const std::vector<std::string>& dirs, std::vector<PartFolder>& parts) {
    // A part is added only once its record has been parsed, so each entry of parts has a usable
    // record. On a refusal the list holds just the parts before the one at fault.
    for (const std::string& dir : dirs) {
        PartFolder part;
        part.path = dir;
        std::string text;
        const std::string recordPath = (fs::path(dir) / runRecordFile).string();
        if (!ReadWholeFile(recordPath, text))
            return "merge: " + dir + " holds no " + runRecordFile + ": not the folder of a lab run";
        try {
            part.record = ParseRunRecord(text);
        } catch (const std::exception& error) {
            return "merge: " + recordPath + " " + error.what();
        }
        parts.push_back(std::move(part));
    }
    return "";
}

// The parts are of one run, of this program and of the sources it was built from.
std::string PartsOfThisProgram(const LabModel& model, const std::vector<PartFolder>& parts) {
    // Needs at least one part, since front() on an empty vector is undefined. The first part is
    // the yardstick for the others, so the program and the sources are tested on it alone.
    const PartFolder& first = parts.front();
    for (const PartFolder& part : parts) {
        const std::string difference = RunDifference(part.record, first.record);
        if (!difference.empty()) return "merge: " + part.path + " and " + first.path + " " + difference;
    }
    if (first.record.program != model.programName)
        return "merge: " + first.path + " was written by " + first.record.program + "; merge it with that program";
    // The sources decide; the versions are only named in the message.
    if (first.record.sources != labSources)
        return "merge: the parts were computed by sources " + first.record.sources + " (version " +
               first.record.version + ") and this program by sources " + labSources + " (version " + labVersion +
               "); merge them with a program built from theirs";
    return "";
}

// The whole run, laid out again into `out` from the first part's arguments,
// which must give the record the part holds.
std::string PlanOfParts(const LabModel& model, const MergeRequest& request, const PartFolder& first, SweepPlan& plan) {
    // The settings come from the arguments in the part's record, not from the merge's own command
    // line, which gives only the output folder and quiet.
    LabSettings base;
    const ParseOutcome parsed = ParseLabSettings(model, first.record.arguments, base);
    if (!parsed.run)
        return "merge: " + first.path + " records arguments this program does not take: " + parsed.error;
    // Set after parsing, so that the merge's own wish overrides what the recorded arguments say
    // about printing.
    base.quiet = request.quiet;
    base.progress = false;
    try {
        plan = PlanSweep(model, base, first.record.arguments, request.out);
    } catch (const UsageError& error) {
        return "merge: " + first.path + " records arguments this program does not take: " + error.what();
    }
    // The plan covers the whole run while the record is that of one shard, so the part's shard is
    // lent to the plan for the comparison.
    plan.record.shard = first.record.shard;
    if (!RunDifference(plan.record, first.record).empty())
        return "merge: " + first.path + "/" + runRecordFile + " does not match the arguments it records";
    // Back to the default shard, because WriteMerge writes this record into the output folder as
    // that of the merged run.
    plan.record.shard = Shard{};
    return "";
}

// A box replica's well-mixed file in its part, where the run has the
// well-mixed model: listed as missing when absent, checked when there.
std::string CheckWellMixedReplicaFile(const LabModel& model, const LabSettings& settings, const std::string& settingDir,
                               const ReplicaResult& box, const std::string& folder, PartFolder& part) {
    // A missing file is no refusal yet: the replica is noted in withoutWellMixed and left to
    // MergeRefusal, which sees all the parts together. A file that cannot be read, or that does
    // not fit the box replica just read, is refused at once.
    WellMixedTaskResult task;
    std::string error;
    const WellMixedReplicaFileRead read = ReadWellMixedReplicaFileOfRun(settingDir, model, settings, box.replica, task, error);
    if (read == WellMixedReplicaFileRead::Absent) {
        part.withoutWellMixed[folder].push_back(box.replica);
        return "";
    }
    if (read == WellMixedReplicaFileRead::Failed) return "merge: " + error;
    const std::string problem =
        WellMixedTaskProblem(task, settings, model, box, WellMixedReplicasOf(settings, box.replica));
    if (problem.empty()) return "";
    return "merge: " + (fs::path(settingDir) / WellMixedReplicaFileName(box.replica)).string() + " " + problem +
           ": not the well-mixed task of the run in " + part.path + "/" + runRecordFile;
}

// One replica file of a part, read and checked against the run; a complete
// replica's well-mixed file with it.
std::string CheckReplicaFile(const LabModel& model, const LabSettings& settings, const std::string& settingDir,
                             const std::string& path, const std::string& folder, PartFolder& part) {
    // The ending shared by the refusals for a file that reads well but does not fit the run.
    const std::string ofRun = ": not a replica of the run in " + part.path + "/" + runRecordFile;
    ReplicaResult result;
    std::string error;
    const ReplicaFileRead read = ReadReplicaFileOfRun(path, model, settings, result, error);
    if (read == ReplicaFileRead::Failed) return "merge: " + error;
    if (read == ReplicaFileRead::OfOtherRun)
        return "merge: " + path + " belongs to another run than " + part.path + "/" + runRecordFile;
    // The lists keep the recorded number, and CopyReplicaFiles makes the file name from it again.
    // A file named for replica 7 that records replica 3 would put 3 in the list, and the copy
    // would then look for another file than the one checked here.
    const int named = ReplicaOfFileName(fs::path(path).filename().string());
    if (result.replica != named)
        return "merge: " + path + " records replica " + std::to_string(result.replica) +
               " under the name of replica " + std::to_string(named) + ofRun;
    const std::string problem = ReplicaProblem(result, settings, model);
    if (!problem.empty()) return "merge: " + path + " " + problem + ofRun;
    (result.complete ? part.complete : part.incomplete)[folder].push_back(result.replica);
    // An incomplete replica is listed but never copied, so its well-mixed file is not looked at.
    if (!result.complete || !settings.wellMixed) return "";
    return CheckWellMixedReplicaFile(model, settings, settingDir, result, folder, part);
}

// Every replica file of every setting of a part.
std::string CheckPartFiles(const LabModel& model, const SweepPlan& plan, PartFolder& part) {
    // points, settings and record.folders run in parallel: index p means the same setting in each.
    for (std::size_t p = 0; p < plan.points.size(); ++p) {
        const std::string& folder = plan.record.folders[p];
        const std::string settingDir = SettingDirIn(part.path, folder);
        for (const std::string& path : ReplicaFilePaths(settingDir)) {
            const std::string problem = CheckReplicaFile(model, plan.settings[p], settingDir, path, folder, part);
            if (!problem.empty()) return problem;
        }
    }
    return "";
}

// Compares the folders themselves and not their spelling, so a relative path or a link to a part
// is found too. This matters because opening the output folder with --force removes files from it,
// which could be the very replicas to be merged.
std::string OutIsNoPart(const std::string& out, const std::vector<PartFolder>& parts) {
    std::error_code ec;
    // equivalent needs paths that exist, and a folder still to be made cannot be one of the parts.
    if (!fs::exists(out, ec)) return "";
    for (const PartFolder& part : parts)
        if (fs::equivalent(part.path, out, ec)) return "merge: --out " + out + " is one of the parts; name a new folder";
    return "";
}

// Reads, checks and lays out everything the merge needs, writing nothing.
std::string CheckMerge(const LabModel& model, const MergeRequest& request, std::vector<PartFolder>& parts,
                       SweepPlan& plan) {
    // Each step runs only while problem is empty, so the first refusal is the one reported. The
    // order is needed: the plan uses the first part's record, the file checks use the plan, and
    // MergeRefusal needs the lists that the file checks fill for every part.
    std::string problem = ReadPartRecords(request.parts, parts);
    if (problem.empty()) problem = PartsOfThisProgram(model, parts);
    if (problem.empty()) problem = PlanOfParts(model, request, parts.front(), plan);
    for (PartFolder& part : parts)
        if (problem.empty()) problem = CheckPartFiles(model, plan, part);
    if (problem.empty()) problem = MergeRefusal(parts);
    if (problem.empty()) problem = OutIsNoPart(request.out, parts);
    return problem;
}

// Reads the whole file before writing, and writes atomically, so an interrupted copy leaves no
// half file under the final name. Failures are thrown and end in RunMerge.
void CopyFile(const std::string& from, const std::string& to) {
    std::string content;
    if (!ReadWholeFile(from, content)) throw std::runtime_error("cannot read " + from);
    std::error_code ec;
    // A folder that is already there is no error, so each file can ask for its own.
    fs::create_directories(fs::path(to).parent_path(), ec);
    if (ec) throw std::runtime_error("cannot create " + fs::path(to).parent_path().string() + ": " + ec.message());
    WriteFileAtomically(to, content);
}

// The parts' complete replica files, byte for byte, and their well-mixed
// files where the run has the well-mixed model.
void CopyReplicaFiles(const SweepPlan& plan, const std::vector<PartFolder>& parts) {
    for (std::size_t p = 0; p < plan.points.size(); ++p) {
        const std::string& folder = plan.record.folders[p];
        for (const PartFolder& part : parts) {
            // A part need not have complete replicas of every setting; it then has no entry for
            // this folder.
            const auto found = part.complete.find(folder);
            if (found == part.complete.end()) continue;
            const std::string from = SettingDirIn(part.path, folder);
            for (const int replica : found->second) {
                CopyFile((fs::path(from) / ReplicaFileName(replica)).string(),
                         (fs::path(plan.dirs[p]) / ReplicaFileName(replica)).string());
                // The file has to be there: were it missing, CopyFile would throw and end the
                // merge with part of the output written.
                if (plan.settings[p].wellMixed)
                    CopyFile((fs::path(from) / WellMixedReplicaFileName(replica)).string(),
                             (fs::path(plan.dirs[p]) / WellMixedReplicaFileName(replica)).string());
            }
        }
    }
}

// Joins the folders with single spaces, for the closing message.
std::string PartsText(const std::vector<std::string>& dirs) {
    std::string text;
    for (const std::string& dir : dirs) text += (text.empty() ? "" : " ") + dir;
    return text;
}

// Opens the output folder and writes the merged run into it.
int WriteMerge(const LabModel& model, const MergeRequest& request, const std::vector<PartFolder>& parts,
               const SweepPlan& plan, RunLock& lock) {
    // Writes in three steps whose order matters: the replicas, the run record, then the outputs.
    // The lock belongs to the caller, so it stays held after this function returns or throws.
    const std::string program = model.programName;
    RemovedFiles removed;
    // With force this may already have removed files, so it must come after every check.
    const std::string problem = OpenNewOutputFolder(request.out, request.force, lock, removed);
    if (!problem.empty()) {
        std::cerr << program << ": merge: " << problem << "\n";
        return statusFailed;
    }
    if (!removed.Empty() && !request.quiet)
        std::cerr << program << ": merge: --force: removed from " << request.out << ": " << removed.Text() << "\n";
    CopyReplicaFiles(plan, parts);
    // Written after the copies, so a merge stopped while copying into a new folder leaves no
    // record there, and ReadPartRecords would refuse that folder as a part.
    WriteFileAtomically((fs::path(request.out) / runRecordFile).string(), RunRecordText(plan.record));
    // Gets the plan but no results, so the replica files must already lie in the plan's folders.
    const RunCount count = WriteRunOutputs(model, plan);
    // Quiet drops the notes as well as the closing line; refusals and errors are still printed.
    if (request.quiet) return 0;
    for (const std::string& note : count.notes) std::cerr << program << ": " << note << "\n";
    std::cerr << program << ": merged " << parts.size() << " part" << (parts.size() > 1 ? "s" : "") << " ("
              << PartsText(request.parts) << ") into " << request.out << "\n";
    return 0;
}

}  // namespace

// Returns 0 for a finished merge, statusFailed for a refusal or an error, and statusStopped when a
// signal ended it.
int RunMerge(const LabModel& model, const MergeRequest& request) {
    const std::string program = model.programName;
    // Declared outside the try block, so the folder stays locked while the handlers below print
    // their messages.
    RunLock lock;  // on --out, held until the merge ends
    InstallStopHandlers(model.programName);
    // Must be set before the work starts: from here on a stop is seen through WritesStopped or
    // arrives as StoppedWhileWriting.
    StopWritesOnSignal();
    try {
        std::vector<PartFolder> parts;
        SweepPlan plan;
        const std::string refusal = CheckMerge(model, request, parts, plan);
        if (!refusal.empty()) {
            std::cerr << program << ": " << refusal << "\n";
            return statusFailed;
        }
        // The checks do not look for a stop themselves, so one that came during them is found
        // here, before the output folder is opened.
        if (WritesStopped()) {
            std::cerr << program << ": merge: stopped before anything was written\n";
            return statusStopped;
        }
        return WriteMerge(model, request, parts, plan, lock);
    } catch (const StoppedWhileWriting& stop) {
        // Caught ahead of std::exception so that a stop ends with its own status and not as a
        // failure. The files already written are whole because each is written atomically.
        std::cerr << program << ": merge: " << stop.what() << "; the files written before it are whole (merge "
                  << "again to write the rest)\n";
        return statusStopped;
    } catch (const std::exception& error) {
        // Receives what CopyFile and the writing functions throw; files written before the error
        // stay in the output folder.
        std::cerr << program << ": merge: " << error.what() << "\n";
        return statusFailed;
    }
}
