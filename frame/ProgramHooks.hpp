#pragma once

#include <SFML/Graphics/Color.hpp>

class Bead;

// What a program gives the shared frame: its title and the functions that the
// frame and the shared run buttons call at fixed points.
class Program {
public:
    const char* title;
    void (*BuildPanel)();                      // once, right after the font is loaded
    void (*RefreshPanel)();                    // after every mouse-button press
    void (*RefreshStatistics)();               // at the first reaction pass of a frame
    void (*StartWorld)();                      // a start or restart: place a new run's beads
    void (*ApplyReactionSettings)();           // hand the panel's reaction settings to World
    sf::Color (*BeadColor)(const Bead& bead);  // fill of a bead in the view
};

// The running program. RunApplication sets it; tests set it directly.
extern Program program;
