#pragma once

#include <memory>
#include <vector>

#include <SFML/Graphics/Color.hpp>

#include "LabSettings.hpp"
#include "WellMixedRun.hpp"

class Bead;
class Simulation;

// What a lab program gives its live view beside its LabModel.
struct WatchModel {
    const char* title;                        // "TAVIR Chain Growth Lab"
    sf::Color (*BeadFill)(const Bead& bead);  // as the program colours a bead
    // What the program does to its world at the first reaction pass of a
    // frame, beside its statistics, that its colours read (step growth
    // numbers the molecules); null when nothing. It must not change what the
    // reaction passes do.
    void (*AfterPasses)(Simulation& world);
    // One replica of the well-mixed reactor of these settings, the box's
    // reaction rules without space; null when the model has none.
    std::unique_ptr<WellMixedRun> (*MakeWellMixed)(const LabSettings& settings, int replica);
    // The conversion as the program's panel shows it, from a histogram of
    // all chains (molecules) of a world of `beads` beads.
    double (*ConversionOfCounts)(const std::vector<long>& counts, int beads);
};
