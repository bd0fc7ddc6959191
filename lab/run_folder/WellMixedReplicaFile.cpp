/*
 * Stores the well-mixed companions of each box replica as one compact record, and reads them back
 * only for the run they belong to. Writing converts the task to JSON and files it under its box
 * replica's index with a WellMixedIdentity. Reading passes through ReadTask, which opens the
 * envelope, compares the identity and then decodes the task. The replicas inside a task use the
 * same JSON form as the box's replica files, and a task may hold a further task for the kernel
 * model, which both directions handle by recursion.
 */
#include "lab/run_folder/WellMixedReplicaFile.hpp"

#include <filesystem>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "lab/core/JsonNumbers.hpp"
#include "lab/core/ReplicaCheck.hpp"
#include "lab/core/SinglePrecision.hpp"
#include "lab/run_folder/KernelTallyJson.hpp"
#include "lab/run_folder/RecordFile.hpp"
#include "lab/run_folder/ReplicaFile.hpp"

namespace fs = std::filesystem;

namespace {

const RecordKind wellMixedKind{wellMixedFolder, "tavir-lab-well-mixed-1", "task", "well-mixed", -1};

nlohmann::json TallyJson(const RateTally& t) {
    return {{"ends", NumbersToJson(t.ends)}, {"reactions", NumbersToJson(t.reactions)}};
}

RateTally TallyFromJson(const nlohmann::json& j) {
    RateTally t;
    t.ends = NumbersFromJson(j.at("ends"));
    t.reactions = NumbersFromJson(j.at("reactions"));
    // The two lists are parallel, one entry of each per position, so a file with unequal lengths
    // is refused before anything indexes one by the other.
    if (t.ends.size() != t.reactions.size()) throw std::runtime_error("rate tally of unequal lengths");
    return t;
}

nlohmann::json TaskJson(const WellMixedTaskResult& r) {
    nlohmann::json replicas = nlohmann::json::array();
    // Entry i gathers what four parallel vectors hold at i, so all four must be at least as long
    // as replicas. The reader pushes once to each vector per entry, which restores equal lengths.
    for (std::size_t i = 0; i < r.replicas.size(); ++i) {
        replicas.push_back({{"result", ReplicaToJson(r.replicas[i])},
                            {"rates", TallyJson(r.rates[i])},
                            {"equal_conversion_counts", r.equalConversionCounts[i]},
                            {"equal_conversion_pass", r.equalConversionPasses[i]}});
    }
    nlohmann::json task = {{"box_replica", r.boxReplica},
                           {"box_rates", TallyJson(r.boxRates)},
                           {"equal_conversion_target", NumberToJson(FloatShortest(r.equalConversionTarget))},
                           {"replicas", replicas}};
    // Both optional parts are left out when empty, and the reader takes a missing key as an empty
    // part.
    if (!r.boxKernel.Empty()) task["box_kernel"] = KernelTallyToJson(r.boxKernel);
    // Only the first element is stored, as a complete task of its own under this key.
    if (!r.kernelModel.empty()) task["kernel_model"] = TaskJson(r.kernelModel.front());
    return task;
}

// Fills r in place and appends to its vectors, so r must start out empty: the callers pass a fresh
// task, or one reset just before. After a failure r may be half filled and must not be used.
bool TaskFromJson(const nlohmann::json& j, int beads, WellMixedTaskResult& r, std::string& error) {
    constexpr long most = std::numeric_limits<long>::max();
    try {
        r.boxReplica =
            static_cast<int>(WholeNumberFromJson(j.at("box_replica"), "box_replica", 0, std::numeric_limits<int>::max()));
        r.boxRates = TallyFromJson(j.at("box_rates"));
        if (j.contains("box_kernel")) r.boxKernel = KernelTallyFromJson(j.at("box_kernel"), beads);
        if (j.contains("kernel_model")) {
            r.kernelModel.emplace_back();
            // The inner call has set the error already, so it is passed up unchanged; the same
            // holds for ReplicaFromJson below.
            if (!TaskFromJson(j.at("kernel_model"), beads, r.kernelModel.front(), error)) return false;
        }
        r.equalConversionTarget = FloatOf(NumberFromJson(j.at("equal_conversion_target")));
        for (const auto& item : j.at("replicas")) {
            ReplicaResult result;
            if (!ReplicaFromJson(item.at("result"), result, error)) return false;
            r.replicas.push_back(result);
            r.rates.push_back(TallyFromJson(item.at("rates")));
            // The lower bound is the smallest long, written as -most - 1 because negating that
            // value's magnitude directly would overflow.
            r.equalConversionCounts.push_back(WholeNumbersFromJson(item.at("equal_conversion_counts"),
                                                                   "equal_conversion_counts", -most - 1, most));
            // Here -1 is accepted as well, unlike the box replica's index, which must be at least
            // 0.
            r.equalConversionPasses.push_back(
                WholeNumberFromJson(item.at("equal_conversion_pass"), "equal_conversion_pass", -1, most));
        }
        return true;
    } catch (const std::exception& e) {
        error = std::string("not a well-mixed record: ") + e.what();
        return false;
    }
}

// The file's task, or false with the reason.
bool ReadTask(const std::string& path, const nlohmann::json& identity, std::size_t longestList, int beads,
              WellMixedTaskResult& result, std::string& error) {
    nlohmann::json recorded, task;
    if (!ReadRecordFile(path, wellMixedKind, recorded, task, error, longestList)) return false;
    // Compared before the task is decoded, so a file of another run is reported as such and not
    // for some detail of its contents.
    if (recorded != identity) {
        error = path + " belongs to another run (settings, seed, sources or well-mixed settings)";
        return false;
    }
    if (!TaskFromJson(task, beads, result, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// The box replicas' identity with the well-mixed settings.
nlohmann::json CompanionIdentity(const LabModel& model, const LabSettings& settings) {
    // By default a box replica's companions do not depend on the number of
    // box replicas, and neither does their file, as a replica file does not;
    // with a count of their own they are dealt over the box replicas, and
    // the file belongs to that number only.
    if (settings.WellMixedPerBoxReplica()) {
        // Built on the identity without the replica count, so raising the number of box replicas
        // from 10 to 20 leaves the first 10 files valid. The other branch starts from RunIdentity,
        // where the same change makes every file foreign.
        nlohmann::json identity = ReplicaIdentity(model, settings);
        identity["well_mixed"] = {{"per_box_replica", wellMixedReplicasPerBox},
                                  {"k", NumberToJson(settings.WellMixedK())}};
        return identity;
    }
    nlohmann::json identity = RunIdentity(model, settings);
    // The key differs from per_box_replica above, so the two ways of counting stay apart even
    // where the numbers are equal.
    identity["well_mixed"] = {{"replicas", settings.WellMixedReplicas()}, {"k", NumberToJson(settings.WellMixedK())}};
    return identity;
}

}  // namespace

nlohmann::json WellMixedIdentity(const LabModel& model, const LabSettings& settings) {
    nlohmann::json identity = CompanionIdentity(model, settings);
    // The kernel model's replicas belong to the kernel they ran on.
    if (!settings.kernelFrom.empty()) identity["kernel_model"] = {{"kernel_from_run_id", settings.kernelFromRunId}};
    return identity;
}

void WriteWellMixedReplicaFile(const std::string& settingDir, const LabModel& model, const LabSettings& settings,
                        const WellMixedTaskResult& result) {
    WriteRecordFile(settingDir, wellMixedKind, result.boxReplica, WellMixedIdentity(model, settings), TaskJson(result));
}

WellMixedReplicaFileRead ReadWellMixedReplicaFileOfRun(const std::string& settingDir, const LabModel& model,
                                         const LabSettings& settings, int boxReplica, WellMixedTaskResult& result,
                                         std::string& error) {
    const std::string path = (fs::path(settingDir) / WellMixedReplicaFileName(boxReplica)).string();
    std::error_code ec;
    // A missing file is answered before anything is read, and the result is then left as it was.
    if (!fs::exists(path, ec)) return WellMixedReplicaFileRead::Absent;
    // TaskFromJson appends, so entries left from an earlier read would otherwise be mixed with
    // this file's.
    result = WellMixedTaskResult{};
    // A file of another run counts as Failed here, with the reason in error; there is no separate
    // answer for it as there is in ReadReplicaFileOfRun.
    return ReadTask(path, WellMixedIdentity(model, settings), LongestTaskList(model, settings), settings.beads, result,
                    error)
               ? WellMixedReplicaFileRead::OfThisRun
               : WellMixedReplicaFileRead::Failed;
}

std::vector<WellMixedTaskResult> ReadWellMixedReplicaFiles(const std::string& settingDir, const LabModel& model,
                                                    const LabSettings& settings) {
    std::vector<WellMixedTaskResult> results;
    const nlohmann::json identity = WellMixedIdentity(model, settings);
    for (const std::string& name : RecordFiles(settingDir, wellMixedKind)) {
        WellMixedTaskResult r;
        std::string error;
        // No limit is set on list lengths here, unlike the read of a single file above. The first
        // file that fails ends the whole read with an exception, a foreign identity included.
        if (!ReadTask(name, identity, std::numeric_limits<std::size_t>::max(), settings.beads, r, error))
            throw std::runtime_error(error);
        results.push_back(std::move(r));
    }
    return results;
}
