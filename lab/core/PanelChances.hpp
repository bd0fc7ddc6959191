#pragma once

// A model's two reaction settings in the units its
// Simulation::SetProbabilities takes them (the panel's, but for chain
// growth's termination frequency, which the panel shows per ten thousand):
// each adapter makes them from the lab's settings, once.
class PanelSettings {
public:
    float first;   // initiation energy (chain growth) or bonding energy (step growth)
    float second;  // termination chance (chain growth) or unbonding setting (step growth)
};

// The chances per reaction pass the settings give.
class ReactionChances {
public:
    float probBond = 0;
    float probUnbond = 0;
};

// What the linked model's SetProbabilities makes of the settings, as the
// box's world gets them at a start, for the well-mixed model and the theory,
// which have no world of their own.
ReactionChances ChancesOf(const PanelSettings& settings);
