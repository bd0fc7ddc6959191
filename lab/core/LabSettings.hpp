#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lab/core/ModelSettings.hpp"
#include "lab/well_mixed/ContactKernel.hpp"

// What a sweep asks for beyond one setting. The options are parsed with the
// others; a plain run leaves all of them at their defaults.
struct SweepRequest {
    std::vector<std::string> axes;  // NAME=v1,v2,... or NAME=start:stop:step, one per --sweep
    std::string shard;              // "k/K" ("auto" until read from Slurm's environment), empty for the whole run
    bool resume = false;          // go on with the run in the output folder, which must hold one
    bool resumeOrStart = false;   // the same, or start the run there when the folder holds none
    int jobs = 0;                          // worker processes, 0 = one per core
    std::vector<std::string> plotFigures;  // figures plotted against the swept setting
};

// Everything one lab run is given, in the programs' own units. Plain data:
// the options parser fills it, and a sweep copies it and overrides one field
// per axis.
struct LabSettings {
    // Shared by both models. The defaults are the programs' defaults.
    int beads = 300;
    double box = 0;               // box side; 0 keeps the programs' density (60 x 60 for 300 beads)
    double energy = 50;           // P_B, as the panel shows it
    long passes = 1000;           // reaction passes; with untilConversion, the most a replica runs
    double untilConversion = -1;  // stop at this conversion (as the panel shows it); < 0: off
    long sampleEvery = 10;        // passes between samples
    int replicas = 8;
    std::uint64_t seed = 1;
    std::string out;  // empty: a new folder named by program, date and time
    std::vector<std::string> plots = {"png"};  // formats, empty for none
    std::vector<double> snapshotAt;            // conversions at which the distribution is kept
    bool force = false;
    bool progress = false;
    bool quiet = false;
    bool watch = false;  // show the first replica run here live in a window
    std::string preset;  // the regime whose settings the run starts from; empty: none
    // The live view's pace and start; neither changes what a run measures.
    double speed = 0;     // reaction passes a second; 0: the preset's, or the view's default
    bool paused = false;  // the live view starts paused

    // The model's own settings, of the type its adapter defines.
    ModelSettings model;

    // The well-mixed model run beside the box.
    bool wellMixed = true;
    int wellMixedReplicas = 0;  // 0: wellMixedReplicasPerBox to each box replica
    double wellMixedK = 0;      // contact area k, box units^2; 0: the contact ring's

    // The kernel model run beside the box, from the kernel measured in
    // another run's folder (--kernel-from), read once the options are.
    std::string kernelFrom;       // the folder; empty: no kernel model
    std::string kernelFromRunId;  // the run_id of the run that measured it
    ContactKernel kernel;         // the kernel it runs on, over this run's size bins

    SweepRequest sweep;

    // The box side actually used.
    double BoxSide() const;
    // Whether the well-mixed replicas are wellMixedReplicasPerBox to each box
    // replica, each box replica's in a block of their own (wellMixedReplicas
    // left at 0): then they do not depend on the number of box replicas.
    // Otherwise their count is dealt over the box replicas.
    bool WellMixedPerBoxReplica() const;
    // The well-mixed replicas and k actually used.
    int WellMixedReplicas() const;
    double WellMixedK() const;
};

// Ten well-mixed replicas to each of the box's: their mean then stands for the
// well-mixed model with a tenth of the box's variance, and subsets of the
// box's size give its noise.
constexpr int wellMixedReplicasPerBox = 10;

// The live view's pace, reaction passes a second on the screen: without a
// preset or --speed (each of the regimes of docs/what-space-does.md then
// takes 30 s or more from conversion 0.1 to 0.9, or to where it levels
// off), and the slowest and fastest it takes.
constexpr double watchDefaultSpeed = 1;
constexpr double watchSlowestSpeed = 0.1;
constexpr double watchFastestSpeed = 5000;

// The well-mixed replicas that run beside box replica r: by default (so many
// per box replica) the block w = r x wellMixedReplicasPerBox onwards, which
// does not depend on the number of box replicas; with a count of their own,
// those w with w mod replicas = r, w < settings.WellMixedReplicas(). Each is
// seeded from (seed, w) alone, so a run's well-mixed results do not depend on
// how its tasks are dealt out to workers or shards.
std::vector<int> WellMixedReplicasOf(const LabSettings& settings, int boxReplica);

// Side of the programs' box and its bead count: the density the lab keeps.
constexpr double programBoxSide = 60.0;
constexpr int programBeads = 300;

// Random placement retries until a bead fits. Random sequential placement of
// disks jams near a packing fraction of 0.547, and slows down long before, so
// the lab refuses settings above this fraction instead of hanging.
constexpr double maxPackingFraction = 0.45;

// Area fraction covered by the beads (diameter 2) in a box of the given side.
double PackingFraction(int beads, double side);
