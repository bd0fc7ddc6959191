/*
 * Gathers into one LabModel record the functions and texts through which the lab runs step growth.
 * The unbonding setting goes from the command line through a range check to the box, and by the
 * same panel conversion to the two well-mixed models, so box and models break bonds by the same
 * chance. Observations of the box and of a well-mixed run both end in FillFigures, which makes
 * their figures comparable one by one. A world must have been started before it takes reaction
 * passes or is observed.
 */
#include "lab/step_growth_lab/StepGrowthLabModel.hpp"

#include <cmath>
#include <memory>
#include <string>

// The parser's App and options only: the model adds options to the lab's
// parser and never builds, formats or configures one.
#include <CLI/App.hpp>
#include <nlohmann/json.hpp>

#include "lab/core/WellMixedAdapter.hpp"
#include "lab/run/OptionChecks.hpp"
#include "lab/statistics/ChainLengthFigures.hpp"
#include "lab/step_growth_lab/StepGrowthPanel.hpp"
#include "lab/step_growth_lab/StepGrowthSettings.hpp"
#include "lab/step_growth_lab/StepGrowthTheory.hpp"
#include "lab/well_mixed/KernelStepGrowth.hpp"
#include "lab/well_mixed/WellMixedStepGrowth.hpp"
#include "sim/Simulation.hpp"

namespace {

// The parser keeps a reference to the setting inside s and writes it while parsing, so s must
// outlive the parse.
void AddOptions(CLI::App& app, LabSettings& s) {
    app.add_option("--unbonding", StepGrowthOf(s).unbonding,
                   "unbonding setting, panel units, 0 (off) to 100 (see below)")
        ->check(NumberIn(0, true, 100, true, "50"));
}

// Returns an empty string for a good setting and the message otherwise. The finite test comes
// first because NaN compares false with both bounds and would pass the range test alone.
std::string Validate(const LabSettings& s) {
    if (!std::isfinite(StepGrowthOf(s).unbonding)) return "--unbonding must be a finite number";
    if (StepGrowthOf(s).unbonding < 0 || StepGrowthOf(s).unbonding > 100)
        return "--unbonding must be between 0 and 100";
    return "";
}

// Records the panel's setting, not the chance per pass made from it: 50 stays 50 here.
nlohmann::json SettingsJson(const LabSettings& s) { return {{"unbonding", StepGrowthOf(s).unbonding}}; }

bool StartWorld(Simulation& world, const LabSettings& s) {
    // When Initialize fails the probabilities are left unset, so a caller must not run passes on a
    // world for which this returned false.
    if (!world.Initialize(s.beads)) return false;
    // The unbonding setting is passed unscaled, as on the panel.
    const PanelSettings panel = StepGrowthPanelSettings(s);
    world.SetProbabilities(panel.first, panel.second);
    return true;
}

void ReactionPass(Simulation& world) { world.TryBonding(); }

// The figures of a histogram of the molecules of `beads` beads.
void FillFigures(Observation& seen, int beads) {
    const ChainLengthFigures all = FiguresOfLengths(seen.lengthCounts, 1);
    // The panel's conversion: the extent of reaction p, in single precision.
    const int molecules = static_cast<int>(all.chains);
    // In linear molecules each bond joins two molecules into one, so beads minus molecules is the
    // number of bonds: 1000 beads in 250 molecules give 750 / 1000 = 0.75. The bead count must be
    // above 0.
    const float p = static_cast<float>(beads - molecules) / static_cast<float>(beads);
    // The order here is that of figureNames in the model below; a figure added or moved in one
    // must be moved in the other, or values appear under the wrong names.
    seen.figures = {static_cast<double>(p), all.chains,  all.numberAverage, all.weightAverage,
                    all.dispersity,         all.longest, all.shortest};
}

// Builds the length histogram by walking each molecule once from its head, so a pass over the
// world costs about two visits per bead.
Observation Observe(Simulation& world) {
    Observation seen;
    // Molecules are linear (rings are refused): each starts at a bead without prev.
    for (const Bead* head : world.beads) {
        // A bead with a prev is counted in the walk from its head. A ring would have no head, and
        // its beads would be missing from the histogram.
        if (head->prev) continue;
        int length = 0;
        // A free bead is its own head without a next, so it counts as a molecule of length 1.
        for (const Bead* b = head; b; b = b->next) ++length;
        CountLength(seen.lengthCounts, length);
    }
    FillFigures(seen, world.nBeads);
    return seen;
}

WellMixedSetup ModelSetupOf(const LabSettings& s, int replica) {
    // The unbonding chance as the box's own SetProbabilities makes it from
    // the panel's setting.
    WellMixedSetup setup = WellMixedSetupOf(s, replica);
    // Replaces whatever chance the general setup holds. Both well-mixed models start from this
    // function, so a change here reaches both.
    setup.probUnbond = ChancesOf(StepGrowthPanelSettings(s)).probUnbond;
    return setup;
}

std::unique_ptr<WellMixedRun> StartWellMixed(const LabSettings& s, int replica) {
    return std::make_unique<WellMixedStepGrowth>(ModelSetupOf(s, replica));
}

std::unique_ptr<WellMixedRun> StartKernelModel(const LabSettings& s, int replica, const ContactKernel& kernel) {
    WellMixedSetup setup = ModelSetupOf(s, replica);
    // Without a stream of its own this setup would equal the one StartWellMixed uses for the same
    // replica.
    setup.stream = kernelModelStream;
    return std::make_unique<KernelStepGrowth>(setup, kernel);
}

// A well-mixed run's figures, as of the box's molecules.
void FillWellMixedFigures(Observation& seen, const WellMixedStepGrowth& molecules) {
    FillFigures(seen, molecules.beads);
}

Observation ObserveWellMixed(const WellMixedRun& run) { return ObserveWellMixedRun(run, FillWellMixedFigures); }

// Gets the count of bonds from the molecule heads, as Observe does but without walking the chains:
// 1000 beads with 400 heads give 600 reacted, 400 searching ends and a conversion of 0.6. When one
// molecule is left, no end is searching.
ReactionCount BoxReactions(Simulation& world) {
    ReactionCount count;
    long molecules = 0;
    for (const Bead* b : world.beads) molecules += b->prev == nullptr;
    count.reacted = world.nBeads - molecules;
    // Each molecule's end searches while another molecule is there to bond to.
    count.searchingEnds = molecules > 1 ? molecules : 0;
    // Divided in single precision and widened afterwards, as in FillFigures, so that the same
    // state gives the same conversion in both places.
    count.conversion =
        static_cast<double>(static_cast<float>(count.reacted) / static_cast<float>(world.nBeads));
    return count;
}

}  // namespace

// Built once by a lambda called on the spot, so the record can be const. It is set up during
// static initialization, so static initializers in other source files must not read it.
const LabModel stepGrowthLabModel = [] {
    LabModel m{};
    m.programName = "step_growth_lab";
    m.description = "Step growth without a window: replicas of the step-growth box, with data files, theory and plots.";
    m.energyHelp =
        "bonding energy, panel units (0 or more), handed to the model as the program does; step-growth bonding "
        "does not use it (every contact bonds)";
    m.unitsHelp =
        "Panel units: the values the step-growth panel shows. An unbonding setting U above 0 gives every bond the "
        "chance exp((U-100)/10.86) per reaction pass to break (25 gives 0.001, 50 gives 0.01, 100 gives 1); 0 "
        "switches unbonding off.";
    m.figureNames = {"conversion", "molecules", "xn", "xw", "pdi", "longest", "shortest"};
    m.AddOptions = AddOptions;
    m.Validate = Validate;
    m.SettingsJson = SettingsJson;
    m.StartWorld = StartWorld;
    m.ReactionPass = ReactionPass;
    m.Observe = Observe;
    m.StartWellMixed = StartWellMixed;
    m.ObserveWellMixed = ObserveWellMixed;
    m.BoxReactions = BoxReactions;
    m.StartKernelProbe = StartStepGrowthProbe;
    m.StartKernelModel = StartKernelModel;
    // Free beads are molecules of length 1, so the theory starts there whatever the settings.
    m.TheoryMinLength = [](const LabSettings&) { return 1; };
    m.theoryPopulation = "molecules";
    m.CompareWithTheory = CompareStepGrowthWithTheory;
    m.TheoryNumberFractions = StepGrowthTheoryFractions;
    // A molecule can grow until it holds all the beads of the box, so the range is the bead count
    // itself.
    m.HistogramBeads = [](const LabSettings& s) { return HistogramBeadRange{s.beads, s.beads}; };
    // By the formula in unitsHelp, 50 gives exp(-50 / 10.86), about 0.01, the chance this text
    // names; change the argument and the text together.
    m.presets = {{"reversible", "bonds that break (unbonding 50: a chance of 0.01 per pass), 500 passes",
                  {"--unbonding", "50", "--passes", "500"}, 1},
                 {"irreversible", "the program's defaults (bonds never break), 3000 passes", {"--passes", "3000"}, 3}};
    return m;
}();
