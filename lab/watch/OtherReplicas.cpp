/*
 * Looks in the run's folder for the other replicas' files and pools their final histograms,
 * counting each replica at most once.
 */
#include "lab/watch/OtherReplicas.hpp"

#include <filesystem>
#include <string>

#include "lab/run_folder/ReplicaFile.hpp"
#include "lab/statistics/ChainLengthFigures.hpp"

OtherReplicas::OtherReplicas(const LabModel& model, const LabSettings& settings, int watched)
    : model_(model),
      settings_(settings),
      watched_(watched),
      read_(static_cast<std::size_t>(settings.replicas), false) {}

bool OtherReplicas::Refresh() {
    bool added = false;
    for (int r = 0; r < settings_.replicas; ++r) {
        if (r == watched_ || read_[static_cast<std::size_t>(r)]) continue;
        const std::string path = (std::filesystem::path(settings_.out) / ReplicaFileName(r)).string();
        std::error_code ec;
        // With the error code, a failed look does not throw; it counts as no file and is repeated
        // at the next call.
        if (!std::filesystem::exists(path, ec)) continue;
        ReplicaResult result;
        std::string error;
        // A file is renamed into place whole; one of another run, or stopped
        // early, is not this run's final distribution.
        if (ReadReplicaFileOfRun(path, model_, settings_, result, error) != ReplicaFileRead::OfThisRun ||
            !result.complete)
            continue;
        // Marked only after a complete file of this run was read, so a rejected one is tried again
        // next time.
        read_[static_cast<std::size_t>(r)] = true;
        AddHistogram(pooledCounts, result.finalCounts);
        ++count;
        added = true;
    }
    return added;
}
