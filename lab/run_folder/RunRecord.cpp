/*
 * Converts a run's record to the text of run.json and back. Writer and parser must agree on the
 * keys: most are required, and a missing one is an error, while sources, preset and shard may be
 * absent and then keep their defaults.
 */
#include "lab/run_folder/RunRecord.hpp"

#include <filesystem>
#include <stdexcept>

#include "lab/disk/JsonText.hpp"

std::string SettingDirIn(const std::string& runDir, const std::string& folder) {
    return folder.empty() ? runDir : (std::filesystem::path(runDir) / folder).string();
}

std::string RunRecordText(const RunRecord& record) {
    // The ordered type keeps the keys in the order they are assigned below, where the plain one
    // would sort them.
    nlohmann::ordered_json out;
    out["program"] = record.program;
    out["version"] = record.version;
    out["sources"] = record.sources;
    out["seed"] = record.seed;
    out["replicas"] = record.replicas;
    // An empty preset is written as null; the parser accepts only a string here, so null reads
    // back as empty.
    out["preset"] = record.preset.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(record.preset);
    out["sweep"] = record.sweep;
    out["folders"] = record.folders;
    out["settings"] = record.settings;
    out["arguments"] = record.arguments;
    // Left out for a whole run, so the parser's default shard stands for the whole.
    if (!record.shard.Whole()) out["shard"] = record.shard.Text();
    return JsonText(out, 2) + "\n";
}

RunRecord ParseRunRecord(const std::string& text) {
    const nlohmann::json in = ParseJson(text);
    if (in.is_discarded() || !in.is_object()) throw std::runtime_error("is not a JSON object");
    RunRecord record;
    try {
        record.program = in.at("program").get<std::string>();
        record.version = in.at("version").get<std::string>();
        // A record from before the sources were recorded matches no build.
        record.sources = in.value("sources", std::string());
        record.seed = in.at("seed").get<std::uint64_t>();
        record.replicas = in.at("replicas").get<int>();
        if (in.contains("preset") && in.at("preset").is_string()) record.preset = in.at("preset").get<std::string>();
        record.sweep = in.at("sweep").get<std::vector<std::string>>();
        record.folders = in.at("folders").get<std::vector<std::string>>();
        record.settings = in.at("settings");
        record.arguments = in.at("arguments").get<std::vector<std::string>>();
        if (in.contains("shard")) record.shard = ParseShard(in.at("shard").get<std::string>());
    } catch (const std::exception& error) {
        throw std::runtime_error(std::string("is not a run record: ") + error.what());
    }
    // PointOf and ReplicaOf divide by the number of folders, so an empty list must not get
    // through. A plain run still has one folder, named "".
    if (record.replicas < 1 || record.folders.empty()) throw std::runtime_error("is not a run record: no tasks");
    return record;
}
