#pragma once

#include <vector>

#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"

// The other replicas of the watched one's setting, read from their files as
// the workers finish them: their final histograms pooled, for the
// distribution plot beside the watched replica's.
class OtherReplicas {
public:
    OtherReplicas(const LabModel& model, const LabSettings& settings, int watched);

    // Reads the complete replica files that have appeared since the last
    // call; true when one was added.
    bool Refresh();

    std::vector<long> pooledCounts;  // by length, over the replicas read
    int count = 0;                   // replicas read

private:
    const LabModel& model_;
    const LabSettings& settings_;
    int watched_;
    std::vector<bool> read_;  // by replica
};
