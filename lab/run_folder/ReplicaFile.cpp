/*
 * Converts replica results to JSON and back, and builds the identities that tie a file to the
 * settings it was computed with. Writing pairs a ReplicaIdentity with the converted result and
 * passes both to WriteRecordFile. Reading goes the other way: ReadRecordFile opens the envelope,
 * ReplicaFromJson validates the record, and then the recorded identity may be compared.
 * ReadReplicaFile leaves that comparison to its caller, ReadReplicaFileOfRun reports its outcome,
 * and ReadReplicaFiles throws on a mismatch.
 */
#include "lab/run_folder/ReplicaFile.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "lab/core/JsonNumbers.hpp"
#include "lab/core/LabVersion.hpp"
#include "lab/core/ReplicaCheck.hpp"
#include "lab/core/SinglePrecision.hpp"
#include "lab/run_folder/RecordFile.hpp"
#include "sim/WorldFingerprint.hpp"

namespace {

// Writer, reader and listing share this one kind. The format string is compared exactly on
// reading, so changing it makes every file already on disk be refused as not a replica file.
const RecordKind replicaKind{replicasFolder, "tavir-lab-replica-1", "result", "replica", 1};

// A sample's figures, those held in single precision in a float's shortest
// form, and read back as those floats.
nlohmann::json FiguresToJson(std::vector<double> figures) {
    // The position in the list, not the value, decides which figures are single precision. A float
    // near 0.1 widened to double would print as 0.10000000149011612, where its shortest form is
    // 0.1.
    for (std::size_t f = 0; f < figures.size(); ++f)
        if (IsSinglePrecisionFigure(f)) figures[f] = FloatShortest(figures[f]);
    return NumbersToJson(figures);
}

std::vector<double> FiguresFromJson(const nlohmann::json& json) {
    std::vector<double> figures = NumbersFromJson(json);
    // Must pick the same positions as FiguresToJson, or a figure written in short form would come
    // back as a different double.
    for (std::size_t f = 0; f < figures.size(); ++f)
        if (IsSinglePrecisionFigure(f)) figures[f] = FloatOf(figures[f]);
    return figures;
}

}  // namespace


nlohmann::json RunIdentity(const LabModel& model, const LabSettings& settings) {
    // Built on ReplicaIdentity so that the two differ in the replica count alone; a setting added
    // there enters both.
    nlohmann::json identity = ReplicaIdentity(model, settings);
    identity["settings"]["replicas"] = settings.replicas;
    return identity;
}

nlohmann::json ReplicaIdentity(const LabModel& model, const LabSettings& settings) {
    nlohmann::json s;
    s["beads"] = settings.beads;
    s["box"] = settings.BoxSide();
    // The side in effect is recorded together with whether it was given, so a given box and a
    // derived one of equal side still have different identities.
    s["box_given"] = settings.box > 0;
    s["energy"] = settings.energy;
    s["passes"] = settings.passes;
    // Any negative value is recorded as null, so -1 and -2 give the same identity, while 0 is kept
    // as a number.
    s["until_conversion"] = settings.untilConversion >= 0 ? NumberToJson(settings.untilConversion) : nullptr;
    s["sample_every"] = settings.sampleEvery;
    s["snapshot_at"] = NumbersToJson(settings.snapshotAt);
    const nlohmann::json own = model.SettingsJson(settings);
    // update overwrites keys already present, so where the model names a setting listed above, the
    // model's value is the one recorded.
    s.update(own);
    nlohmann::json identity;
    identity["program"] = model.programName;
    identity["sources"] = labSources;
    identity["seed"] = settings.seed;
    identity["settings"] = s;
    return identity;
}

nlohmann::json ReplicaToJson(const ReplicaResult& result) {
    nlohmann::json j;
    j["replica"] = result.replica;
    j["complete"] = result.complete;
    j["passes"] = result.passes;
    nlohmann::json samples = nlohmann::json::array();
    for (const Sample& s : result.samples) samples.push_back({{"pass", s.pass}, {"figures", FiguresToJson(s.figures)}});
    j["samples"] = samples;
    j["final_counts"] = result.finalCounts;
    nlohmann::json snapshots = nlohmann::json::array();
    for (const Snapshot& s : result.snapshots)
        snapshots.push_back({{"target", s.target},
                             {"pass", s.pass},
                             {"conversion", NumberToJson(FloatShortest(s.conversion))},
                             {"counts", s.lengthCounts}});
    j["snapshots"] = snapshots;
    // The key is left out when there is no fingerprint; the reader takes it as optional and then
    // leaves the field empty.
    if (!result.worldFingerprint.empty()) j["world_fingerprint"] = result.worldFingerprint;
    return j;
}

bool ReplicaFromJson(const nlohmann::json& j, ReplicaResult& result, std::string& error) {
    // Whole numbers are read as such: a plain read would take 100.7 passes
    // for 100 and replica 4294967296 for 0. Their ranges are the run's, which
    // the check of a replica against its run (ReplicaCheck.hpp) tells.
    constexpr long most = std::numeric_limits<long>::max();
    constexpr long least = std::numeric_limits<long>::min();
    try {
        // Everything is read into a local result and moved out only at the end, so a failure
        // halfway leaves the caller's result untouched.
        ReplicaResult r;
        r.replica = static_cast<int>(WholeNumberFromJson(j.at("replica"), "replica", 0, std::numeric_limits<int>::max()));
        r.complete = j.at("complete").get<bool>();
        r.passes = WholeNumberFromJson(j.at("passes"), "passes", 0, most);
        for (const auto& s : j.at("samples"))
            r.samples.push_back(
                Sample{WholeNumberFromJson(s.at("pass"), "a sample's pass", 0, most), FiguresFromJson(s.at("figures"))});
        // Counts may span the whole range of long, negative values included, whereas passes and
        // the replica index must be at least 0.
        r.finalCounts = WholeNumbersFromJson(j.at("final_counts"), "final_counts", least, most);
        for (const auto& s : j.at("snapshots"))
            r.snapshots.push_back(Snapshot{s.at("target").get<double>(),
                                           WholeNumberFromJson(s.at("pass"), "a snapshot's pass", 0, most),
                                           FloatOf(NumberFromJson(s.at("conversion"))),
                                           WholeNumbersFromJson(s.at("counts"), "a snapshot's counts", least, most)});
        if (j.contains("world_fingerprint")) {
            r.worldFingerprint = j.at("world_fingerprint").get<std::string>();
            if (!IsFingerprintText(r.worldFingerprint))
                throw std::runtime_error("world_fingerprint is not 16 hexadecimal digits");
        }
        result = std::move(r);
        return true;
    } catch (const std::exception& e) {
        // A missing key, a wrong type, a number out of range and the bad fingerprint above all
        // arrive here as exceptions and become one line. The path is not known here;
        // ReadReplicaFileWithin adds it.
        error = std::string("not a replica record: ") + e.what();
        return false;
    }
}

void WriteReplicaFile(const std::string& settingDir, const LabModel& model, const LabSettings& settings,
                      const ReplicaResult& result) {
    WriteRecordFile(settingDir, replicaKind, result.replica, ReplicaIdentity(model, settings), ReplicaToJson(result));
}

namespace {

// The shared body of both public readers, which differ in the list length they accept. The
// identity is filled as soon as the envelope is read, so it may be set even when the record inside
// it is then refused.
bool ReadReplicaFileWithin(const std::string& path, std::size_t longestList, ReplicaResult& result,
                           nlohmann::json& identity, std::string& error) {
    nlohmann::json record;
    if (!ReadRecordFile(path, replicaKind, identity, record, error, longestList)) return false;
    if (!ReplicaFromJson(record, result, error)) {
        // ReadRecordFile's messages name the path already; those of ReplicaFromJson do not.
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace

bool ReadReplicaFile(const std::string& path, ReplicaResult& result, nlohmann::json& identity, std::string& error) {
    return ReadReplicaFileWithin(path, std::numeric_limits<std::size_t>::max(), result, identity, error);
}

ReplicaFileRead ReadReplicaFileOfRun(const std::string& path, const LabModel& model, const LabSettings& settings,
                                     ReplicaResult& result, std::string& error) {
    nlohmann::json recorded;
    if (!ReadReplicaFileWithin(path, LongestRecordList(model, settings), result, recorded, error))
        return ReplicaFileRead::Failed;
    // The result is filled in both cases: for OfOtherRun it holds the other run's replica, so a
    // caller must look at the return value before using it.
    return recorded == ReplicaIdentity(model, settings) ? ReplicaFileRead::OfThisRun : ReplicaFileRead::OfOtherRun;
}

std::vector<std::string> ReplicaFilePaths(const std::string& settingDir) {
    return RecordFiles(settingDir, replicaKind);
}

std::vector<ReplicaResult> ReadReplicaFiles(const std::string& settingDir, const nlohmann::json& identity) {
    std::vector<ReplicaResult> results;
    for (const std::string& name : ReplicaFilePaths(settingDir)) {
        ReplicaResult r;
        nlohmann::json recorded;
        std::string error;
        // The first bad or foreign file ends the whole read, so a caller never gets a partial
        // list.
        if (!ReadReplicaFile(name, r, recorded, error)) throw std::runtime_error(error);
        if (recorded != identity)
            throw std::runtime_error(name + " belongs to another run (settings, seed or version)");
        results.push_back(std::move(r));
    }
    // The files come sorted by name; this orders by the index stored inside each record.
    std::sort(results.begin(), results.end(),
              [](const ReplicaResult& a, const ReplicaResult& b) { return a.replica < b.replica; });
    return results;
}
