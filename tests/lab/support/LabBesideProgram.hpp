#pragma once

// The two sides of a trajectory test, the lab against the program it
// reproduces: the lab's replica of `settings` run in a box of its own, and
// the program's World of the same size, not yet started, with the random
// source seeded as the lab seeds that replica. The box is the programs'
// 60 x 60, scaled with the bead count to keep their density.
#include <cmath>

#include "lab/replica/ReplicaRunner.hpp"
#include "lab/replica/ReplicaSeed.hpp"
#include "sim/Simulation.hpp"

class LabBesideProgram {
public:
    LabBesideProgram(const LabModel& model, const LabSettings& settings, int replica)
        : side(60.0 * std::sqrt(settings.beads / 300.0)),
          lab(side, side),
          result(RunReplicaIn(lab, model, settings, replica)),
          program(side, side) {
        SeedReplica(settings.seed, replica);
    }

    double side;
    Simulation lab;
    ReplicaResult result;
    Simulation program;
};
