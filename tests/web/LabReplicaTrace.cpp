// The native reference of the pages' trajectory tests: one lab replica, run
// by the lab's own stepper from the lab's options, with the world's
// fingerprint after every EVERY-th Brownian step.
//
//   web_lab_trace_MODEL STEPS EVERY [LAB OPTIONS...]
//
// prints "STEP FINGERPRINT" lines, from EVERY to STEPS. Replica 0 of --seed.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/web/LabReplicaTrace.hpp"
#include "lab/core/LabModel.hpp"
#include "lab/replica/ReplicaStepper.hpp"
#include "lab/run/LabOptions.hpp"
#include "sim/Simulation.hpp"
#include "sim/WorldFingerprint.hpp"

int TraceLabReplica(const LabModel& traced, int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s STEPS EVERY [LAB OPTIONS...]\n", argv[0]);
        return 2;
    }
    const long steps = std::atol(argv[1]);
    const long every = std::atol(argv[2]);
    if (steps <= 0 || every <= 0) {
        std::fprintf(stderr, "%s: STEPS and EVERY are whole numbers above 0\n", argv[0]);
        return 2;
    }
    std::vector<std::string> args(argv + 3, argv + argc);
    LabSettings settings;
    const ParseOutcome parsed = ParseLabSettings(traced, args, settings);
    if (!parsed.run) {
        std::fprintf(stderr, "%s\n", parsed.error.c_str());
        return 2;
    }
    const std::string problem = ValidateLabSettings(traced, settings);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 2;
    }
    // Enough passes that the replica never ends before STEPS.
    settings.passes = steps;
    Simulation world(settings.BoxSide(), settings.BoxSide());
    ReplicaStepper replica(world, traced, settings, 0);
    if (!replica.Started()) {
        std::fprintf(stderr, "%s: the world could not be set up\n", argv[0]);
        return 1;
    }
    for (long step = 1; step <= steps; ++step) {
        replica.Step();
        if (step % every == 0)
            std::printf("%ld %s\n", step, FingerprintText(WorldFingerprint(world)).c_str());
    }
    return 0;
}
