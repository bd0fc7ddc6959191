#include "lab/sweep/Merge.hpp"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>

#include "lab/core/ExitStatus.hpp"
#include "lab/core/LabVersion.hpp"
#include "lab/core/StopState.hpp"
#include "lab/files/AtomicFile.hpp"
#include "lab/files/LabFileNames.hpp"
#include "lab/files/OutputFolder.hpp"
#include "lab/files/ReplicaCheck.hpp"
#include "lab/files/ReplicaFile.hpp"
#include "lab/files/RunLock.hpp"
#include "lab/files/WellMixedFile.hpp"
#include "lab/files/WholeFile.hpp"
#include "lab/run/LabOptions.hpp"
#include "lab/run/WorkerPool.hpp"
#include "lab/sweep/MergeCheck.hpp"
#include "lab/sweep/SweepOutputs.hpp"
#include "lab/sweep/SweepPlan.hpp"

namespace fs = std::filesystem;

namespace {

std::string ShardFolderText(const std::vector<std::string>& dirs) {
    std::string text;
    for (const std::string& dir : dirs) text += (text.empty() ? "" : " ") + dir;
    return text;
}

}  // namespace

int RunMerge(const LabModel& model, const MergeRequest& request) {
    const std::string program = model.programName;
    const std::vector<std::string>& parts = request.parts;
    const std::string& out = request.out;
    const bool force = request.force;
    const bool quiet = request.quiet;

    RunLock lock;  // on --out, held until the merge ends
    InstallStopHandlers(model.programName);
    StopWritesOnSignal();
    try {
        std::error_code ec;
        std::vector<PartFolder> folders;
        for (const std::string& dir : parts) {
            PartFolder part;
            part.path = dir;
            std::string text;
            const std::string recordPath = (fs::path(dir) / runRecordFile).string();
            if (!ReadWholeFile(recordPath, text)) {
                std::cerr << program << ": merge: " << dir << " holds no " << runRecordFile
                          << ": not the folder of a lab run\n";
                return statusFailed;
            }
            try {
                part.record = ParseRunRecord(text);
            } catch (const std::exception& error) {
                std::cerr << program << ": merge: " << recordPath << " " << error.what() << "\n";
                return statusFailed;
            }
            folders.push_back(std::move(part));
        }
        for (const PartFolder& part : folders) {
            const std::string difference = RunDifference(part.record, folders.front().record);
            if (!difference.empty()) {
                std::cerr << program << ": merge: " << part.path << " and " << folders.front().path << " " << difference
                          << "\n";
                return statusFailed;
            }
        }
        if (folders.front().record.program != program) {
            std::cerr << program << ": merge: " << folders.front().path << " was written by "
                      << folders.front().record.program << "; merge it with that program\n";
            return statusFailed;
        }

        if (folders.front().record.version != labVersion) {
            std::cerr << program << ": merge: the parts were written by version " << folders.front().record.version
                      << " and this program is version " << labVersion
                      << "; merge them with the program that wrote them\n";
            return statusFailed;
        }

        // The whole run, laid out again from the first part's arguments.
        LabSettings base;
        const ParseOutcome parsed = ParseLabSettings(model, folders.front().record.arguments, base);
        if (!parsed.run) {
            std::cerr << program << ": merge: " << folders.front().path << " records arguments this program "
                      << "does not take: " << parsed.error << "\n";
            return statusFailed;
        }
        base.quiet = quiet;
        base.progress = false;
        SweepPlan plan = PlanSweep(model, base, folders.front().record.arguments, out);
        plan.record.shard = folders.front().record.shard;
        if (!RunDifference(plan.record, folders.front().record).empty()) {
            std::cerr << program << ": merge: " << folders.front().path << "/" << runRecordFile
                      << " does not match the arguments it records\n";
            return statusFailed;
        }
        plan.record.shard = Shard{};

        // What each part holds on disk.
        for (PartFolder& part : folders) {
            for (std::size_t p = 0; p < plan.points.size(); ++p) {
                const std::string& folder = plan.record.folders[p];
                const fs::path replicas = fs::path(part.path) / folder / "replicas";
                if (!fs::is_directory(replicas, ec)) continue;
                std::vector<std::string> names;
                for (const auto& entry : fs::directory_iterator(replicas)) {
                    const std::string name = entry.path().filename().string();
                    if (IsReplicaFileName(name)) names.push_back(entry.path().string());
                }
                std::sort(names.begin(), names.end());
                for (const std::string& path : names) {
                    ReplicaResult result;
                    std::string error;
                    const ReplicaFileRead read = ReadReplicaFileOfRun(path, model, plan.settings[p], result, error);
                    if (read == ReplicaFileRead::Failed) {
                        std::cerr << program << ": merge: " << error << "\n";
                        return statusFailed;
                    }
                    if (read == ReplicaFileRead::OfOtherRun) {
                        std::cerr << program << ": merge: " << path << " belongs to another run than " << part.path
                                  << "/" << runRecordFile << "\n";
                        return statusFailed;
                    }
                    const int named = std::stoi(fs::path(path).filename().string().substr(1, 5));
                    std::string problem =
                        result.replica != named ? "records replica " + std::to_string(result.replica) +
                                                      " under the name of replica " + std::to_string(named)
                                                : ReplicaProblem(result, plan.settings[p], model.figureNames.size(),
                                                                 model.HistogramBeads
                                                                     ? model.HistogramBeads(plan.settings[p])
                                                                     : HistogramBeadRange{plan.settings[p].beads,
                                                                                          plan.settings[p].beads});
                    if (!problem.empty()) {
                        std::cerr << program << ": merge: " << path << " " << problem
                                  << ": not a replica of the run in " << part.path << "/" << runRecordFile << "\n";
                        return statusFailed;
                    }
                    (result.complete ? part.complete : part.incomplete)[folder].push_back(result.replica);
                }
            }
        }
        const std::string refusal = MergeRefusal(folders);
        if (!refusal.empty()) {
            std::cerr << program << ": " << refusal << "\n";
            return statusFailed;
        }
        for (const PartFolder& part : folders) {
            if (fs::exists(out, ec) && fs::equivalent(part.path, out, ec)) {
                std::cerr << program << ": merge: --out " << out << " is one of the parts; name a new folder\n";
                return statusFailed;
            }
        }
        RemovedFiles removed;
        const std::string problem = OpenNewOutputFolder(out, force, lock, removed);
        if (!problem.empty()) {
            std::cerr << program << ": merge: " << problem << "\n";
            return statusFailed;
        }
        if (!removed.Empty() && !quiet) {
            std::cerr << program << ": merge: --force: removed from " << out << ": " << removed.Text() << "\n";
        }

        // The replica files, byte for byte.
        for (const PartFolder& part : folders) {
            for (const auto& [folder, replicas] : part.complete) {
                const fs::path target = fs::path(out) / folder / "replicas";
                fs::create_directories(target);
                for (const int replica : replicas) {
                    const std::string from = (fs::path(part.path) / folder / ReplicaFileName(replica)).string();
                    std::string content;
                    if (!ReadWholeFile(from, content)) throw std::runtime_error("cannot read " + from);
                    WriteFileAtomically((fs::path(out) / folder / ReplicaFileName(replica)).string(), content);
                    // Its well-mixed companions, where the run has them.
                    const fs::path mixed = fs::path(part.path) / folder / WellMixedFileName(replica);
                    if (fs::exists(mixed, ec)) {
                        if (!ReadWholeFile(mixed.string(), content)) throw std::runtime_error("cannot read " + mixed.string());
                        fs::create_directories(fs::path(out) / folder / "well_mixed");
                        WriteFileAtomically((fs::path(out) / folder / WellMixedFileName(replica)).string(), content);
                    }
                }
            }
        }
        WriteFileAtomically((fs::path(out) / runRecordFile).string(), RunRecordText(plan.record));
        const RunCount count = WriteRunOutputs(model, plan);
        if (!quiet)
            for (const std::string& note : count.notes) std::cerr << program << ": " << note << "\n";
        if (!quiet) {
            std::cerr << program << ": merged " << folders.size() << " part" << (folders.size() > 1 ? "s" : "") << " ("
                      << ShardFolderText(parts) << ") into " << out << "\n";
        }
        return 0;
    } catch (const StoppedWhileWriting& stop) {
        std::cerr << program << ": merge: " << stop.what() << "; the files written before it are whole (merge "
                  << "again to write the rest)\n";
        return statusStopped;
    } catch (const std::exception& error) {
        std::cerr << program << ": merge: " << error.what() << "\n";
        return statusFailed;
    }
}
