/*
 * Fills the setup fields that come from the settings; the area is the box side squared.
 */
#include "lab/core/WellMixedAdapter.hpp"

WellMixedSetup WellMixedSetupOf(const LabSettings& settings, int replica) {
    WellMixedSetup setup;
    setup.beads = settings.beads;
    setup.area = settings.BoxSide() * settings.BoxSide();
    setup.k = settings.WellMixedK();
    setup.seed = settings.seed;
    setup.replica = replica;
    return setup;
}
