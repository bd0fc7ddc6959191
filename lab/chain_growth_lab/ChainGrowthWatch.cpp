#include "ChainGrowthWatch.hpp"

#include "BeadFills.hpp"
#include "ContactChance.hpp"
#include "Simulation.hpp"
#include "WellMixedChainGrowth.hpp"

namespace {

// The program's fill with its palette: chains by number, reactive ends red.
sf::Color BeadFill(const Bead& bead) { return ChainGrowthBeadFill(bead, ChainGrowthPalette()); }

// The box's reaction settings without its beads: its chances per pass, as
// SetProbabilities makes them from the panel's units (the lab's adapter
// passes the termination frequency per ten thousand).
std::unique_ptr<WellMixedRun> MakeWellMixed(const LabSettings& s, int replica) {
    Simulation chances(s.BoxSide(), s.BoxSide());
    chances.SetProbabilities(static_cast<float>(s.energy), static_cast<float>(s.termination / 10000.0));
    WellMixedSetup setup;
    setup.beads = s.beads;
    setup.initiators = s.initiators;
    setup.area = s.BoxSide() * s.BoxSide();
    setup.k = ContactRingArea();
    setup.probBond = chances.probBond;
    setup.probUnbond = chances.probUnbond;
    setup.seed = s.seed;
    setup.replica = replica;
    return std::make_unique<WellMixedChainGrowth>(setup);
}

// The panel's conversion: the beads in chains, initiators included.
double ConversionOfCounts(const std::vector<long>& counts, int beads) {
    double chained = 0;
    for (std::size_t x = 1; x < counts.size(); ++x) chained += static_cast<double>(x) * static_cast<double>(counts[x]);
    return beads > 0 ? chained / beads : 0.0;
}

}  // namespace

const WatchModel chainGrowthWatch = {"TAVIR Chain Growth Lab", BeadFill, nullptr, MakeWellMixed, ConversionOfCounts};
