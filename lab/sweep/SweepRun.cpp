#include "lab/sweep/SweepRun.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <set>
#include <thread>

#include "lab/core/ExitStatus.hpp"
#include "lab/core/LabVersion.hpp"
#include "lab/core/ReplicaCheck.hpp"
#include "lab/core/StopState.hpp"
#include "lab/disk/AtomicFile.hpp"
#include "lab/disk/RunLock.hpp"
#include "lab/disk/WholeFile.hpp"
#include "lab/processes/PassCounts.hpp"
#include "lab/processes/Progress.hpp"
#include "lab/processes/WorkerPool.hpp"
#include "lab/replica/ReplicaRunner.hpp"
#include "lab/replica/WellMixedTask.hpp"
#include "lab/run/LabOptions.hpp"
#include "lab/run_folder/OutputFolder.hpp"
#include "lab/run_folder/ReplicaFile.hpp"
#include "lab/run_folder/WellMixedReplicaFile.hpp"
#include "lab/sweep/MergeCheck.hpp"
#include "lab/sweep/ResultTable.hpp"
#include "lab/sweep/SweepOutputs.hpp"
#include "lab/sweep/SweepPlan.hpp"

namespace fs = std::filesystem;

namespace {

// Whether a task is done on disk: its replica file complete, of this run
// and sound (ReplicaProblem), and with the well-mixed model its well-mixed
// file beside it, sound too. Anything less runs again.
bool TaskDoneOnDisk(const std::string& settingDir, int replica, const LabModel& model, const LabSettings& settings) {
    const std::string path = (fs::path(settingDir) / ReplicaFileName(replica)).string();
    std::error_code ec;
    if (!fs::exists(path, ec)) return false;
    ReplicaResult result;
    std::string error;
    if (ReadReplicaFileOfRun(path, model, settings, result, error) != ReplicaFileRead::OfThisRun) return false;
    if (!result.complete || result.replica != replica || !ReplicaProblem(result, settings, model).empty()) return false;
    if (!settings.wellMixed) return true;
    WellMixedTaskResult task;
    if (ReadWellMixedReplicaFileOfRun(settingDir, model, settings, replica, task, error) !=
        WellMixedReplicaFileRead::OfThisRun)
        return false;
    return WellMixedTaskProblem(task, settings, model, result, WellMixedReplicasOf(settings, replica)).empty();
}

std::string TaskName(const SweepPlan& plan, std::size_t task) {
    const std::string& folder = plan.record.folders[plan.PointOf(task)];
    return "replica " + std::to_string(plan.ReplicaOf(task)) + (folder.empty() ? "" : " of " + folder);
}

// Runs the tasks in worker processes; returns the exit status so far (0,
// statusFailed after a lost worker, statusStopped after a stop).
// One task, in its worker: the box replica and, with the well-mixed model
// on, its well-mixed replicas, each written to its file; its passes counted
// in `passes`. Returns the worker's exit status.
int RunTask(const LabModel& model, const SweepPlan& plan, std::size_t task, PassCounts& passes) {
    const std::size_t p = plan.PointOf(task);
    const LabSettings& settings = plan.settings[p];
    const PassObserver countPasses = [&passes, task](long done) { passes.Set(task, done); };
    try {
        if (!settings.wellMixed) {
            const ReplicaResult result =
                RunReplica(model, settings, plan.ReplicaOf(task), &StopRequested(), countPasses);
            WriteReplicaFile(plan.dirs[p], model, settings, result);
            return 0;
        }
        const BoxAndWellMixed both =
            RunBoxWithWellMixed(model, settings, plan.ReplicaOf(task), &StopRequested(), countPasses);
        // The well-mixed file first: a box replica on disk is complete only
        // with its well-mixed companions beside it.
        if (both.box.complete && !StopRequested().load())
            WriteWellMixedReplicaFile(plan.dirs[p], model, settings, both.wellMixed);
        WriteReplicaFile(plan.dirs[p], model, settings, both.box);
    } catch (const std::exception& error) {
        std::cerr << model.programName << ": " << TaskName(plan, task) << ": " << error.what() << "\n";
        return statusFailed;
    }
    return 0;
}

// What the pool met: the waits for a free process, and each lost worker,
// whose temporaries (a worker killed while writing leaves one behind) are
// removed.
void ReportPool(const LabModel& model, const SweepPlan& plan, const PoolOutcome& outcome) {
    if (outcome.forkWaits > 0 && !plan.settings.front().quiet) {
        std::cerr << model.programName << ": the system had no process to spare " << outcome.forkWaits
                  << (outcome.forkWaits > 1 ? " times" : " time") << "; those replicas waited for a free worker\n";
    }
    for (const WorkerFailure& failure : outcome.failures) {
        if (failure.pid > 0) {
            const std::string dir = plan.dirs[plan.PointOf(failure.task)];
            const int replica = plan.ReplicaOf(failure.task);
            std::error_code ec;
            fs::remove(TemporaryPath((fs::path(dir) / ReplicaFileName(replica)).string(), failure.pid), ec);
            fs::remove(TemporaryPath((fs::path(dir) / WellMixedReplicaFileName(replica)).string(), failure.pid), ec);
        }
        std::cerr << model.programName << ": the worker for " << TaskName(plan, failure.task)
                  << (failure.pid > 0 ? " (process " + std::to_string(failure.pid) + ")" : "") << " " << failure.what
                  << "; that replica is missing (run again with --resume)\n";
    }
}

int RunTasks(const LabModel& model, const SweepPlan& plan, const std::vector<std::size_t>& tasks, int jobs) {
    const LabSettings& first = plan.settings.front();
    // Passes counted per task as the workers run them, in memory they share
    // with this process.
    PassCounts passes(plan.TaskCount());
    std::vector<ProgressTask> counted;
    for (const std::size_t task : tasks) {
        const LabSettings& settings = plan.settings[plan.PointOf(task)];
        counted.push_back({task, settings.passes, static_cast<double>(settings.beads)});
    }
    const int workers =
        static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)), tasks.size()));
    ProgressDisplay progress(first.progress, isatty(STDERR_FILENO) != 0, std::move(counted), passes, workers);
    const PoolOutcome outcome = RunInWorkers(
        tasks, jobs, [&](std::size_t task) { return RunTask(model, plan, task, passes); },
        [&](std::size_t task) { progress.TaskDone(task); }, [&] { progress.Tick(); });
    progress.Finish();
    ReportPool(model, plan, outcome);
    if (outcome.stopped) return statusStopped;
    return outcome.failures.empty() ? 0 : statusFailed;
}

// Runs the first task in this process and the others in workers, on a
// thread of their own; returns the exit status as RunTasks does. A stop that
// came once every replica had finished (the live view waits for Escape then)
// stopped nothing: the run ends as it would have without it.
int RunWithOneInProcess(const LabModel& model, const SweepPlan& plan, const std::vector<std::size_t>& tasks, int jobs,
                        const InProcessReplica& inProcess) {
    const std::vector<std::size_t> others(tasks.begin() + 1, tasks.end());
    std::atomic<bool> othersDone{false};
    int othersStatus = 0;
    std::thread workers([&] {
        othersStatus = RunTasks(model, plan, others, jobs);
        othersDone = true;
    });
    const std::size_t p = plan.PointOf(tasks.front());
    bool stopped = false;
    try {
        const LabSettings& settings = plan.settings[p];
        const int replica = plan.ReplicaOf(tasks.front());
        const InProcessTask task{settings, replica, plan.record.folders[p], static_cast<int>(p),
                                 static_cast<int>(plan.settings.size())};
        const ReplicaResult result = inProcess(task, othersDone);
        const bool askedBefore = StopRequested().load();
        if (askedBefore) {
            workers.join();  // stopped by the stop, or done before it
            stopped = !result.complete || othersStatus == statusStopped;
        }
        if (settings.wellMixed && result.complete && !stopped) {
            // The live view steps the box itself: the box's reaction counts
            // and its well-mixed replicas come from the same replica run
            // again without a window, which repeats the box from (seed,
            // replica) alone. A first stop from now on stops it; after one
            // that stopped nothing, only a second (which ends at once) does.
            const std::atomic<bool>* stop = askedBefore ? nullptr : &StopRequested();
            const BoxAndWellMixed both = RunBoxWithWellMixed(model, settings, replica, stop);
            if (both.box.complete && !(stop && stop->load()))
                WriteWellMixedReplicaFile(plan.dirs[p], model, settings, both.wellMixed);
        }
        WriteReplicaFile(plan.dirs[p], model, settings, result);
        if (!askedBefore) {
            workers.join();
            stopped = StopRequested().load();
        }
    } catch (...) {
        RequestStop();
        if (workers.joinable()) workers.join();
        throw;
    }
    return stopped ? statusStopped : othersStatus;
}

// Opens, locks and prepares the run's folder; returns an empty string or the
// one-line problem. A resumed run sets `replicasBefore` to the replicas per
// setting that the folder's run had (0 for a new run).
std::string PrepareRunFolder(const SweepPlan& plan, const LabSettings& settings, RunLock& lock, int& replicasBefore) {
    replicasBefore = 0;
    const bool resume = settings.sweep.resume;
    if (!resume) {
        RemovedFiles removed;
        const std::string problem = OpenNewOutputFolder(plan.dir, settings.force, lock, removed);
        if (problem.empty() && !removed.Empty() && !settings.quiet) {
            std::cerr << plan.record.program << ": --force: removed from " << plan.dir << ": " << removed.Text()
                      << "\n";
        }
        return problem;
    }
    const std::string problem = OpenOutputFolder(plan.dir, lock);
    if (!problem.empty()) return problem;
    const std::string recordPath = (fs::path(plan.dir) / runRecordFile).string();
    std::error_code ec;
    // An empty or mistyped folder holds no run to go on with.
    if (!fs::exists(recordPath, ec))
        return "--resume: " + plan.dir + " holds no run to resume (no " + runRecordFile + ")";
    std::string text;
    if (!ReadWholeFile(recordPath, text)) return "--resume: cannot read " + recordPath;
    RunRecord existing;
    try {
        existing = ParseRunRecord(text);
    } catch (const std::exception& error) {
        return "--resume: " + recordPath + " " + error.what();
    }
    // The replica count aside, the folder must hold this run. A replica does
    // not depend on the count, so more replicas extend the run: those on
    // disk are the first of the larger run, numbered alike.
    RunRecord compared = existing;
    compared.replicas = plan.record.replicas;
    if (compared.settings.is_object() && compared.settings.contains("replicas")) {
        compared.settings["replicas"] = plan.record.replicas;
    }
    const std::string difference = RunDifference(compared, plan.record);
    if (!difference.empty()) return "--resume: " + plan.dir + " holds another run: the two " + difference;
    if (existing.shard.index != plan.record.shard.index) {
        return "--resume: " + plan.dir + " holds shard " + existing.shard.Text() + ", not " + plan.record.shard.Text();
    }
    // Fewer would leave replicas on disk that the run does not have.
    if (plan.record.replicas < existing.replicas) {
        const std::string had = std::to_string(existing.replicas);
        return "--resume: " + plan.dir + " holds a run of " + had + " replicas of each setting, more than --replicas " +
               std::to_string(plan.record.replicas) + "; resume it with --replicas " + had + " or more";
    }
    replicasBefore = existing.replicas;
    // What the earlier run computed from its replicas goes: the files are
    // written again, for the options of this run.
    ClearForResume(plan.dir, plan.dirs, settings.wellMixed);
    return "";
}

// The default output folder: PROGRAM-YYYYMMDD-HHMMSS in the current folder,
// with "-N" from the second attempt on.
std::string DatedFolderName(const std::string& program, int attempt) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return program + "-" + stamp + (attempt > 1 ? "-" + std::to_string(attempt) : "");
}

// Makes the replicas/ folder of every setting that has tasks to run, so that
// a file in the way is said once, before any worker starts; the one-line
// problem, or an empty string.
std::string MakeReplicaFolders(const SweepPlan& plan, const std::vector<std::size_t>& tasks) {
    std::set<std::size_t> points;
    for (const std::size_t task : tasks) points.insert(plan.PointOf(task));
    for (const std::size_t p : points) {
        const fs::path folder = (fs::path(plan.dirs[p]) / ReplicaFileName(0)).parent_path();
        std::error_code ec;
        if (fs::is_directory(folder, ec)) continue;
        if (fs::exists(folder, ec))
            return "cannot keep the replica files: " + folder.string() + " is a file, not a folder";
        fs::create_directories(folder, ec);
        if (ec) return "cannot create " + folder.string() + ": " + ec.message();
    }
    return "";
}

// The end of a run: the headline table of each setting, up to a few; a
// larger sweep's figures are in sweep.csv.
constexpr std::size_t mostTablesShown = 4;

void PrintResultTables(const LabModel& model, const SweepPlan& plan, const RunCount& count) {
    if (count.aggregates.size() > mostTablesShown) {
        std::cerr << model.programName << ": " << count.aggregates.size()
                  << " settings: their figures are in sweep.csv\n";
        return;
    }
    for (std::size_t p = 0; p < count.aggregates.size(); ++p) {
        const std::string& folder = plan.record.folders[p];
        const nlohmann::json& wellMixed = count.wellMixed[p];
        ResultTable table = HeadlineTable(model, plan.settings[p], count.aggregates[p], count.theories[p],
                                          wellMixed.is_null() ? nullptr : &wellMixed);
        if (!folder.empty()) table.title = folder + ": " + table.title;
        std::cerr << ResultTableText(table);
    }
}

// No exit status yet: the run goes on.
constexpr int going = -1;

// Lays out the run's plan, in its own new folder when none is named (the
// first free name of this second, made here so that a run starting beside
// this one takes the next); the exit status when that fails, or `going`.
int LayOutRun(const LabModel& model, const LabSettings& settings, const std::vector<std::string>& args,
              SweepPlan& plan) {
    const std::string program = model.programName;
    try {
        plan = PlanSweep(model, settings, args, settings.out.empty() ? DatedFolderName(program, 1) : settings.out);
    } catch (const UsageError& error) {
        std::cerr << error.what() << "\n";
        return statusUsage;
    }
    if (!settings.out.empty()) return going;
    for (int attempt = 1;; ++attempt) {
        const std::string name = DatedFolderName(program, attempt);
        if (mkdir(name.c_str(), 0777) == 0) {
            plan = PlanSweep(model, settings, args, name);
            break;
        }
        if (errno != EEXIST) {
            std::cerr << program << ": cannot create " << name << ": " << std::strerror(errno) << "\n";
            return statusFailed;
        }
    }
    if (!settings.quiet) std::cerr << program << ": writing into " << plan.dir << "\n";
    return going;
}

// The tasks of the run (or of its shard) still to run: with --resume, those
// whose replica is not complete on disk, and what was found is said.
std::vector<std::size_t> TasksToRun(const LabModel& model, const SweepPlan& plan, const LabSettings& settings,
                                    int replicasBefore) {
    std::vector<std::size_t> tasks;
    std::size_t skipped = 0;
    for (const std::size_t task : ShardTasks(plan.record.shard, plan.TaskCount())) {
        if (StopRequested().load()) break;
        const std::size_t p = plan.PointOf(task);
        if (settings.sweep.resume && TaskDoneOnDisk(plan.dirs[p], plan.ReplicaOf(task), model, plan.settings[p])) {
            ++skipped;
            continue;
        }
        tasks.push_back(task);
    }
    if (settings.sweep.resume && !settings.quiet) {
        std::cerr << model.programName << ": resuming: " << skipped << " replicas complete on disk, " << tasks.size()
                  << " to run";
        if (replicasBefore > 0 && replicasBefore < plan.record.replicas) {
            std::cerr << " (from " << replicasBefore << " to " << plan.record.replicas << " replicas of each setting)";
        }
        std::cerr << "\n";
    }
    return tasks;
}

// A shard's end: its replicas are on disk, for `merge`; what the run's
// status means for it is said.
int EndShard(const std::string& program, const SweepPlan& plan, const LabSettings& settings, int status) {
    if (status == statusStopped && !settings.quiet) {
        std::cerr << program << ": stopped; shard " << plan.record.shard.Text() << " in " << plan.dir
                  << " is incomplete (run it again with --resume to finish)\n";
    }
    if (status == 0 && !settings.quiet) {
        std::cerr << program << ": shard " << plan.record.shard.Text() << " wrote its replicas into " << plan.dir
                  << "; `" << program << " merge` combines the " << plan.record.shard.count << " shard folders\n";
    }
    return status;
}

// A whole run's end: every output written (a stop from here on ends the
// writing before its next file), then its notes and result tables; the exit
// status.
int WriteRun(const LabModel& model, const SweepPlan& plan, const LabSettings& settings, int status) {
    const std::string program = model.programName;
    StopWritesOnSignal();
    RunCount count;
    try {
        count = WriteRunOutputs(model, plan);
    } catch (const StoppedWhileWriting& stop) {
        if (!settings.quiet) {
            std::cerr << program << ": " << stop.what() << "; the files written before it are whole (run "
                      << "again with --resume to write the rest)\n";
        }
        return statusStopped;
    }
    if (!settings.quiet)
        for (const std::string& note : count.notes) std::cerr << program << ": " << note << "\n";
    if (status == statusStopped || (status == 0 && count.complete < count.wanted)) {
        if (!settings.quiet) {
            std::cerr << program << ": stopped; " << count.complete << " of " << count.wanted
                      << " replicas complete, written to " << plan.dir
                      << " marked incomplete (run again with --resume to finish)\n";
        }
        return statusStopped;
    }
    if (status == 0 && !settings.quiet) {
        PrintResultTables(model, plan, count);
        std::cerr << program << ": wrote " << plan.dir << "\n";
    }
    return status;
}

}  // namespace

// Every run goes through the workers: a plain run is a sweep of one setting.

int RunSweep(const LabModel& model, const LabSettings& settings, const std::vector<std::string>& args,
             const InProcessReplica& inProcess) {
    const std::string program = model.programName;
    InstallStopHandlers(model.programName);
    SweepPlan plan;
    RunLock lock;  // held until the run ends
    const int laidOut = LayOutRun(model, settings, args, plan);
    if (laidOut != going) return laidOut;
    try {
        int replicasBefore = 0;
        const std::string problem = PrepareRunFolder(plan, settings, lock, replicasBefore);
        if (!problem.empty()) {
            std::cerr << program << ": " << problem << "\n";
            return statusFailed;
        }
        WriteFileAtomically((fs::path(plan.dir) / runRecordFile).string(), RunRecordText(plan.record));
        const std::vector<std::size_t> tasks = TasksToRun(model, plan, settings, replicasBefore);
        const std::string blocked = MakeReplicaFolders(plan, tasks);
        if (!blocked.empty()) {
            std::cerr << program << ": " << blocked << "\n";
            return statusFailed;
        }
        if (StopRequested().load()) {
            if (!settings.quiet) std::cerr << program << ": stopped before any replica ran\n";
            return statusStopped;
        }
        const int jobs = settings.sweep.jobs > 0 ? settings.sweep.jobs : DefaultJobs();
        const int status = inProcess && !tasks.empty() ? RunWithOneInProcess(model, plan, tasks, jobs, inProcess)
                                                       : RunTasks(model, plan, tasks, jobs);
        if (!plan.record.shard.Whole()) return EndShard(program, plan, settings, status);
        return WriteRun(model, plan, settings, status);
    } catch (const std::exception& error) {
        std::cerr << program << ": " << error.what() << "\n";
        return statusFailed;
    }
}
