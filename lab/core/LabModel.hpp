#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "lab/core/LabSettings.hpp"
#include "lab/kernel/KernelProbe.hpp"
#include "lab/well_mixed/ContactKernel.hpp"
#include "lab/well_mixed/WellMixedRun.hpp"

namespace CLI {
class App;
}
class Simulation;
struct Aggregate;

// What the lab measures in a world at one moment: the model's figures, in the
// order of LabModel::figureNames, and the chain-length histogram.
struct Observation {
    std::vector<double> figures;
    std::vector<long> lengthCounts;  // lengthCounts[x]: chains (molecules) of x beads; [0] stays 0
};

// The least and the most beads a chain-length histogram may hold.
struct HistogramBeadRange {
    int least = 0;
    int most = 0;
};

// A lesson by name (--preset): the settings of one of the regimes that
// docs/what-space-does.md measures, as the options that give them, and the
// live view's pace for it, at which its conversion takes 30 s or more from
// 0.1 to 0.9, or to where it levels off.
struct LabPreset {
    const char* name;                    // "terminating"
    const char* description;             // one line for --help
    std::vector<std::string> arguments;  // {"--initiators", "20", ...}
    double passesPerSecond;              // the live view's pace
};

// A model as the lab sees it. Each lab program defines one, beside its model
// library; the lab library holds everything else and calls the model only
// through this record.
struct LabModel {
    const char* programName;  // "chain_growth_lab"
    const char* description;  // first line of --help
    const char* energyHelp;   // what --energy means to this model, with its unit
    // What the panel's units mean to this model, once, for the end of --help:
    // the chance each setting gives per reaction pass.
    const char* unitsHelp;

    // The figures measured at every sample, by name. The first is always the
    // conversion as the program's panel shows it, a float as the panel holds
    // it (files write it so, SinglePrecision.hpp): --until-conversion and
    // --snapshot-at read it.
    std::vector<std::string> figureNames;

    // Adds the model's own options to the parser, bound to the settings.
    void (*AddOptions)(CLI::App& app, LabSettings& settings);
    // An empty string when the model's settings are acceptable, otherwise the
    // one-line problem.
    std::string (*Validate)(const LabSettings& settings);
    // The model's settings, for the summary and the replica files.
    nlohmann::json (*SettingsJson)(const LabSettings& settings);

    // As the program does at a start: place the beads and apply everything
    // the panel applies (reaction probabilities from the panel's units, angle
    // settings). Returns false when the world cannot be set up.
    bool (*StartWorld)(Simulation& world, const LabSettings& settings);
    // One reaction pass.
    void (*ReactionPass)(Simulation& world);
    // The figures and the histogram of the current world.
    Observation (*Observe)(Simulation& world);

    // The well-mixed counterpart: replica `replica` of it for these settings
    // (the box's counts, area and probabilities, k = settings.WellMixedK()),
    // its figures and histogram as Observe gives the box's, and the box's
    // reactions counted as the well-mixed run counts its own.
    std::unique_ptr<WellMixedRun> (*StartWellMixed)(const LabSettings& settings, int replica);
    Observation (*ObserveWellMixed)(const WellMixedRun& run);
    ReactionCount (*BoxReactions)(Simulation& world);

    // The box's reaction kernel: a probe that reads the world before and
    // after each reaction pass; and the kernel model, replica `replica` of
    // the well-mixed rules with the pairs' chances from `kernel` (observed
    // by ObserveWellMixed, as the well-mixed runs are).
    std::unique_ptr<KernelProbe> (*StartKernelProbe)();
    std::unique_ptr<WellMixedRun> (*StartKernelModel)(const LabSettings& settings, int replica,
                                                      const ContactKernel& kernel);

    // The chains the theory describes: those of at least TheoryMinLength
    // beads (chain growth with termination: 2, the started chains). When that
    // is more than 1, the distribution file gives their own fractions too, in
    // columns named with theoryPopulation.
    int (*TheoryMinLength)(const LabSettings& settings);
    const char* theoryPopulation;  // one word: "started"

    // The theory comparison of the summary: which law applies, its parameters
    // and where they came from, the theory pmf by length, and the distance of
    // the measured distribution to it with its noise floor.
    nlohmann::json (*CompareWithTheory)(const LabSettings& settings, const Aggregate& aggregate);
    // The theory's number fraction at each length 0..maxLength (for the
    // distribution file and the plot); empty when no law applies.
    std::vector<double> (*TheoryNumberFractions)(const LabSettings& settings, const Aggregate& aggregate,
                                                 int maxLength);

    // How many beads a histogram of the model holds (the sum of length x
    // count), at least and at most, for the check of a replica's record:
    // step growth's molecules hold every bead; chain growth's chains hold
    // the initiators (each a chain) up to every bead, since a free monomer
    // is in no chain. Null: exactly the beads.
    HistogramBeadRange (*HistogramBeads)(const LabSettings& settings);

    // The model's lessons by name, for --preset.
    std::vector<LabPreset> presets;
};
