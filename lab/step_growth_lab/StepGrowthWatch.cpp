#include "StepGrowthWatch.hpp"

#include "BeadFills.hpp"
#include "ContactChance.hpp"
#include "Simulation.hpp"
#include "WellMixedStepGrowth.hpp"

namespace {

// The program's fill with its palette and its colours on (the program's
// start): molecules by number, chain ends and free beads red.
sf::Color BeadFill(const Bead& bead) { return StepGrowthBeadFill(bead, StepGrowthPalette(), true); }

// As the program's statistics do: number the molecules, which the fill
// colours by; the reaction passes never read these numbers.
void NumberMolecules(Simulation& world) { world.NMolecules(); }

// The box's reaction settings without its beads: its unbonding chance per
// pass, as SetProbabilities makes it from the panel's setting.
std::unique_ptr<WellMixedRun> MakeWellMixed(const LabSettings& s, int replica) {
    Simulation chances(s.BoxSide(), s.BoxSide());
    chances.SetProbabilities(static_cast<float>(s.energy), static_cast<float>(s.unbonding));
    WellMixedSetup setup;
    setup.beads = s.beads;
    setup.area = s.BoxSide() * s.BoxSide();
    setup.k = ContactRingArea();
    setup.probBond = chances.probBond;
    setup.probUnbond = chances.probUnbond;
    setup.seed = s.seed;
    setup.replica = replica;
    return std::make_unique<WellMixedStepGrowth>(setup);
}

// The panel's conversion: the extent of reaction p = (N - molecules) / N,
// in single precision as the panel computes it.
double ConversionOfCounts(const std::vector<long>& counts, int beads) {
    long molecules = 0;
    for (std::size_t x = 1; x < counts.size(); ++x) molecules += counts[x];
    return beads > 0 ? static_cast<double>(static_cast<float>(beads - molecules) / static_cast<float>(beads)) : 0.0;
}

}  // namespace

const WatchModel stepGrowthWatch = {"TAVIR Step Growth Lab", BeadFill, NumberMolecules, MakeWellMixed,
                                    ConversionOfCounts};
