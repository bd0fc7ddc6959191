#pragma once

#include <cstdint>

class Bead;
class Simulation;

// What one program gives the page, as the desktop program gives its frame:
// its title, its panel and the three panel steps, its start and its reaction
// settings, and its bead fill. Each program's page defines `pageProgram`
// (ChainGrowthPage.cpp or StepGrowthPage.cpp), and a page links one of them
// with its model.
class PageProgram {
public:
    const char* title;
    void (*BuildPanel)();
    void (*RefreshPanel)();       // after every press on the page
    void (*RefreshStatistics)();  // at the first reaction pass of a frame
    void (*StartWorld)();         // places the beads of a start or restart
    void (*ApplyReactionSettings)();
    std::uint32_t (*BeadFill)(const Bead& bead);  // 0xRRGGBB
    void (*ResetOwnSettings)();                   // the program's own settings back to their start values
    // Places `beads` beads in `world` and applies the panel's start settings
    // to it (for the speed figures, in boxes of any size).
    void (*StartDefaultWorld)(Simulation& world, int beads);
};

extern const PageProgram pageProgram;
