#include "lab/chain_growth_lab/ChainGrowthLabModel.hpp"

#include <cmath>
#include <limits>
#include <memory>
#include <string>

// The parser's App and options only: the model adds options to the lab's
// parser and never builds, formats or configures one.
#include <CLI/App.hpp>
#include <nlohmann/json.hpp>

#include "lab/chain_growth_lab/ChainGrowthPanel.hpp"
#include "lab/chain_growth_lab/ChainGrowthSettings.hpp"
#include "lab/chain_growth_lab/ChainGrowthTheory.hpp"
#include "lab/core/WellMixedAdapter.hpp"
#include "lab/run/OptionChecks.hpp"
#include "lab/statistics/ChainLengthFigures.hpp"
#include "lab/well_mixed/KernelChainGrowth.hpp"
#include "lab/well_mixed/WellMixedChainGrowth.hpp"
#include "sim/Simulation.hpp"

namespace {

// Bound to the run's chain-growth settings, which the parser fills in place.
void AddOptions(CLI::App& app, LabSettings& s) {
    ChainGrowthSettings& c = ChainGrowthOf(s);
    app.add_option("--initiators", c.initiators, "initiators, 0 to --beads")
        ->transform(WholeNumberFrom(0, std::numeric_limits<int>::max(), "5"));
    // Above ten thousand per ten thousand, the chance would pass 1.
    app.add_option("--termination", c.termination, "termination frequency, panel units (per ten thousand), 0 to 10000")
        ->check(NumberIn(0, true, 10000, true, "400"));
    app.add_option_function<std::string>(
           "--angles", [&c](const std::string& value) { c.angles = value == "on"; },
           "the angle test on bond moves: on or off")
        ->check(OneOfWords({"on", "off"}))
        ->default_str("on");
    // A bend is at most 180 degrees; a limit of 0 would stop every move of a chain.
    app.add_option("--max-angle", c.maxAngle, "largest bend of a chain at a bead, degrees, above 0 and at most 180")
        ->check(NumberIn(0, false, 180, true, "90"));
}

std::string Validate(const LabSettings& s) {
    const ChainGrowthSettings& c = ChainGrowthOf(s);
    if (c.initiators < 0) return "--initiators must be 0 or more";
    if (c.initiators > s.beads)
        return "--initiators " + std::to_string(c.initiators) + " is more than --beads " + std::to_string(s.beads) +
               " (initiators are beads of the box)";
    if (!std::isfinite(c.termination)) return "--termination must be a finite number";
    if (c.termination < 0) return "--termination must be 0 or more";
    if (!std::isfinite(c.maxAngle)) return "--max-angle must be a finite number";
    return "";
}

nlohmann::json SettingsJson(const LabSettings& s) {
    const ChainGrowthSettings& c = ChainGrowthOf(s);
    return {
        {"initiators", c.initiators}, {"termination", c.termination}, {"angles", c.angles}, {"max_angle", c.maxAngle}};
}

bool StartWorld(Simulation& world, const LabSettings& s) {
    // What the program does at a start: its World keeps the angle settings,
    // then the panel places the beads and applies the reaction settings.
    const ChainGrowthSettings& c = ChainGrowthOf(s);
    world.ignoreAngles = !c.angles;
    world.maxAngle = static_cast<float>(c.maxAngle);
    if (!world.Initialize(s.beads, c.initiators)) return false;
    const PanelSettings panel = ChainGrowthPanelSettings(s);
    world.SetProbabilities(panel.first, panel.second);
    return true;
}

void ReactionPass(Simulation& world) { world.TryBonding(); }

// The figures of a histogram of the chains of `initiators` initiators among
// `beads` beads, beside the panel's conversion.
void FillFigures(Observation& seen, double conversion, int beads, int initiators) {
    const ChainLengthFigures all = FiguresOfLengths(seen.lengthCounts, 1);
    const ChainLengthFigures started = FiguresOfLengths(seen.lengthCounts, 2);
    const double waiting = seen.lengthCounts.size() > 1 ? static_cast<double>(seen.lengthCounts[1]) : 0.0;
    // Beads in chains, initiators included; the captured monomers are the rest.
    const double chained = all.chains > 0 ? all.numberAverage * all.chains : 0.0;
    const double monomers = beads - initiators;
    const double nan = std::nan("");
    seen.figures = {
        conversion,
        monomers > 0 ? (chained - initiators) / monomers : nan,
        all.chains,
        all.numberAverage,
        all.weightAverage,
        all.dispersity,
        all.longest,
        all.shortest,
        started.chains,
        started.numberAverage,
        started.weightAverage,
        started.dispersity,
        started.longest,
        started.shortest,
        initiators > 0 ? waiting / initiators : nan,
    };
}

Observation Observe(Simulation& world) {
    Observation seen;
    // Chain j starts at initiator j; a waiting initiator is a chain of 1.
    for (int j = 0; j < world.nInitiators; ++j) CountLength(seen.lengthCounts, world.ChainLength(j));
    // The panel's conversion.
    FillFigures(seen, static_cast<double>(world.Conversion()), world.nBeads, world.nInitiators);
    return seen;
}

WellMixedSetup ModelSetupOf(const LabSettings& s, int replica) {
    // The probabilities as the box's own SetProbabilities makes them from
    // the panel's units.
    const ReactionChances chances = ChancesOf(ChainGrowthPanelSettings(s));
    WellMixedSetup setup = WellMixedSetupOf(s, replica);
    setup.initiators = ChainGrowthOf(s).initiators;
    setup.probBond = chances.probBond;
    setup.probUnbond = chances.probUnbond;
    return setup;
}

std::unique_ptr<WellMixedRun> StartWellMixed(const LabSettings& s, int replica) {
    return std::make_unique<WellMixedChainGrowth>(ModelSetupOf(s, replica));
}

std::unique_ptr<WellMixedRun> StartKernelModel(const LabSettings& s, int replica, const ContactKernel& kernel) {
    WellMixedSetup setup = ModelSetupOf(s, replica);
    setup.stream = kernelModelStream;
    return std::make_unique<KernelChainGrowth>(setup, kernel);
}

// A well-mixed run's figures, with its conversion as the run counts it.
void FillWellMixedFigures(Observation& seen, const WellMixedChainGrowth& chains) {
    FillFigures(seen, chains.Reactions().conversion, chains.beads, chains.initiators);
}

Observation ObserveWellMixed(const WellMixedRun& run) { return ObserveWellMixedRun(run, FillWellMixedFigures); }

ReactionCount BoxReactions(Simulation& world) {
    ReactionCount count;
    long chained = 0;
    long started = 0;
    for (int j = 0; j < world.nInitiators; ++j) {
        const int length = world.ChainLength(j);
        chained += length;
        started += length > 1;
    }
    // Only ends that still have a free bead to capture search.
    if (chained < world.nBeads)
        for (int i = world.nInitiators; i < world.nBeads; ++i) count.searchingEnds += world.beads[i]->active;
    count.reacted = chained - world.nInitiators - started;
    count.conversion = static_cast<double>(world.Conversion());
    return count;
}

}  // namespace

const LabModel chainGrowthLabModel = [] {
    LabModel m{};
    m.programName = "chain_growth_lab";
    m.description =
        "Chain growth without a window: replicas of the chain-growth box, with data files, theory and plots.";
    m.energyHelp = "initiation energy, panel units (0 or more; see below)";
    m.unitsHelp =
        "Panel units: the values the chain-growth panel shows. An initiation energy E gives a waiting initiator the "
        "chance exp(-E/10.86) per reaction pass to start its chain (0 gives 1, 25 gives 0.1, 50 gives 0.01). A "
        "termination frequency T gives a growing end that captured nothing in a pass the chance T/10000 to stop for "
        "good (5 gives 0.0005).";
    m.figureNames = {
        "conversion",      "monomer_conversion", "chains",          "xn",         "xw",         "pdi",
        "longest",         "shortest",           "started_chains",  "started_xn", "started_xw", "started_pdi",
        "started_longest", "started_shortest",   "waiting_fraction"};
    m.AddOptions = AddOptions;
    m.Validate = Validate;
    m.SettingsJson = SettingsJson;
    m.StartWorld = StartWorld;
    m.ReactionPass = ReactionPass;
    m.Observe = Observe;
    m.StartWellMixed = StartWellMixed;
    m.ObserveWellMixed = ObserveWellMixed;
    m.BoxReactions = BoxReactions;
    m.StartKernelProbe = StartChainGrowthProbe;
    m.StartKernelModel = StartKernelModel;
    m.TheoryMinLength = ChainGrowthTheoryMinLength;
    m.theoryPopulation = "started";
    m.CompareWithTheory = CompareChainGrowthWithTheory;
    m.TheoryNumberFractions = ChainGrowthTheoryFractions;
    m.HistogramBeads = [](const LabSettings& s) { return HistogramBeadRange{ChainGrowthOf(s).initiators, s.beads}; };
    m.presets = {
        {"terminating", "20 initiators starting at once, chains that stop (termination 400), 300 passes",
         {"--initiators", "20", "--energy", "0", "--termination", "400", "--passes", "300"}, 1},
        {"living", "30 initiators starting at once, chains that never stop, 1500 passes",
         {"--initiators", "30", "--energy", "0", "--passes", "1500"}, 10},
        {"slow-initiation", "the program's defaults (5 initiators, energy 50: a start chance of 0.01), 3000 passes",
         {"--passes", "3000"}, 50}};
    return m;
}();
