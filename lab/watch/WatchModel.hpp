#pragma once

#include <vector>

#include <SFML/Graphics/Color.hpp>

class Bead;
class Simulation;

// One entry of the live view's legend of the beads' colours: the fills it
// stands for and what they mean.
struct BeadKey {
    std::vector<sf::Color> fills;
    const char* meaning;  // "reactive end or waiting initiator"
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
    // The legend of BeadFill's colours, made when asked (SFML's named
    // colours are objects set up at start-up).
    std::vector<BeadKey> (*Key)();
};
