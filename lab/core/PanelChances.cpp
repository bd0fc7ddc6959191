#include "lab/core/PanelChances.hpp"

#include "sim/Simulation.hpp"

ReactionChances ChancesOf(const PanelSettings& settings) {
    // A world of its own, whose probabilities are all that is read.
    Simulation units(1, 1);
    units.SetProbabilities(settings.first, settings.second);
    return {units.probBond, units.probUnbond};
}
