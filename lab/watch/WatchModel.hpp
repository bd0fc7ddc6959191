#pragma once

#include <string>
#include <vector>

#include <SFML/Graphics/Color.hpp>

#include "LabSettings.hpp"

class Bead;
class Simulation;

// The well-mixed reactor beside the box, as the live plots draw it: its
// number fractions by length (index = chain length) at a pass, and the band
// of one figure against passes (mean +/- spread). Empty when there is none.
struct WellMixedView {
    std::vector<double> lengthFractions;
    std::vector<double> passes;
    std::vector<double> mean;
    std::vector<double> spread;
};

// What a lab program gives its live view beside its LabModel.
struct WatchModel {
    const char* title;                        // "TAVIR Chain Growth Lab"
    sf::Color (*BeadFill)(const Bead& bead);  // as the program colours a bead
    // What the program does to its world at the first reaction pass of a
    // frame, beside its statistics, that its colours read (step growth
    // numbers the molecules); null when nothing. It must not change what the
    // reaction passes do.
    void (*AfterPasses)(Simulation& world);
    // The well-mixed reactor of these settings: its distribution at `pass`
    // and the band of `figure` up to `pass`. Null when the model has none.
    WellMixedView (*WellMixed)(const LabSettings& settings, const std::string& figure, long pass);
};
