#pragma once

#include <functional>
#include <string>

class plstream;

// One plot file drawn by PLplot's Cairo devices: the device from the path's
// extension (".png" or ".svg", plotWidth x plotHeight pixels), the plots'
// font, colour map 0 with the lab's background, ink and series colours (and
// the series colours at a band's opacity after them), `draw` on the
// initialised stream, and the file checked and renamed into place
// (PlotFile.hpp). Under the process's one PLplot lock. Throws
// std::invalid_argument for another extension and std::runtime_error,
// naming the path, when the file cannot be written.
void DrawPlotFile(const std::string& path, const std::function<void(plstream&)>& draw);

// Colour map 0's entries as DrawPlotFile sets them.
constexpr int plotInk = 1;
int PlotSeriesColour(int series);  // the series' colour, cycling through the palette
int PlotBandColour(int series);    // the same at a band's opacity
