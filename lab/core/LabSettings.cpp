#include "lab/core/LabSettings.hpp"

#include <cmath>

#include "lab/well_mixed/ContactChance.hpp"
#include "sim/SimulationConstants.hpp"

double LabSettings::BoxSide() const {
    if (box > 0) return box;
    // The programs' density: 300 beads in a 60 x 60 box.
    return programBoxSide * std::sqrt(static_cast<double>(beads) / programBeads);
}

double PackingFraction(int beads, double side) {
    // Beads overlap closer than 2 apart: each covers a disk of radius 1.
    const double radiusSquared = constants::overlapDistanceSquared / 4.0;
    return beads * constants::pi * radiusSquared / (side * side);
}

bool LabSettings::WellMixedPerBoxReplica() const { return wellMixedReplicas <= 0; }

int LabSettings::WellMixedReplicas() const {
    return WellMixedPerBoxReplica() ? wellMixedReplicasPerBox * replicas : wellMixedReplicas;
}

std::vector<int> WellMixedReplicasOf(const LabSettings& settings, int boxReplica) {
    std::vector<int> replicas;
    if (settings.WellMixedPerBoxReplica()) {
        // So many per box replica, in a block of their own: the same for any
        // number of box replicas, so that a run given more keeps its files.
        for (int w = boxReplica * wellMixedReplicasPerBox; w < (boxReplica + 1) * wellMixedReplicasPerBox; ++w)
            replicas.push_back(w);
        return replicas;
    }
    for (int w = boxReplica; w < settings.WellMixedReplicas(); w += settings.replicas) replicas.push_back(w);
    return replicas;
}

double LabSettings::WellMixedK() const { return wellMixedK > 0 ? wellMixedK : ContactRingArea(); }
