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

int LabSettings::WellMixedReplicas() const {
    return wellMixedReplicas > 0 ? wellMixedReplicas : wellMixedReplicasPerBox * replicas;
}

double LabSettings::WellMixedK() const { return wellMixedK > 0 ? wellMixedK : ContactRingArea(); }
