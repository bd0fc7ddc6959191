#include "lab/plots/PlotStream.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>

#include <plplot/plstream.h>

#include "lab/disk/AtomicFile.hpp"
#include "lab/plots/PlotData.hpp"
#include "lab/plots/PlotFile.hpp"
#include "lab/plots/PlotFont.hpp"
#include "lab/plots/PlotProcess.hpp"
#include "lab/plots/PlplotLock.hpp"

namespace {

// Colour map 0 as these plots use it. Index 0 is the background and 1 the
// axes and text; PLplot's own map starts with a black background and red
// axes, so every entry used here is set explicitly.
struct Rgb {
    int r, g, b;
};
constexpr Rgb background{255, 255, 255};
constexpr Rgb ink{0, 0, 0};
// Series colours, told apart in print and by colour-blind readers (the
// Okabe-Ito palette): blue, vermillion, bluish green, orange, purple, sky.
constexpr Rgb palette[] = {{0, 114, 178}, {213, 94, 0}, {0, 158, 115}, {230, 159, 0}, {204, 121, 167}, {86, 180, 233}};
constexpr int paletteSize = sizeof(palette) / sizeof(palette[0]);
constexpr int firstSeriesColour = 2;  // cmap0 index of palette[0]
// Bands are the series colour at this opacity, so overlapping bands stay
// readable and the mean line shows through.
constexpr double bandOpacity = 0.25;

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

const char* DeviceFor(const std::string& path) {
    if (EndsWith(path, ".png")) return "pngcairo";
    if (EndsWith(path, ".svg")) return "svgcairo";
    throw std::invalid_argument("plot path must end in .png or .svg: " + path);
}

void SetColour(plstream& pls, int index, Rgb c, double alpha = 1.0) { pls.scol0a(index, c.r, c.g, c.b, alpha); }

}  // namespace

int PlotSeriesColour(int series) { return firstSeriesColour + series % paletteSize; }

int PlotBandColour(int series) { return PlotSeriesColour(series) + paletteSize; }

void DrawPlotFile(const std::string& path, const std::function<void(plstream&)>& draw) {
    const char* device = DeviceFor(path);
    const std::string temporary = TemporaryNameFor(path);
    // PLplot ends the process when it cannot open its output, so the file is
    // opened here first, where a failure can be reported.
    if (std::FILE* probe = std::fopen(temporary.c_str(), "wb")) {
        std::fclose(probe);
    } else {
        throw std::runtime_error("cannot write plot " + path + ": " + std::strerror(errno));
    }
    try {
        std::lock_guard<std::mutex> hold(PlplotMutex());
        // Drawn by a process of its own: the plotting libraries end their
        // process when memory runs out (PlotProcess.hpp).
        DrawInPlotProcess([&] {
            ApplyChosenPlotFont();
            auto pls = std::make_unique<plstream>();
            pls->sdev(device);
            pls->sfnam(temporary.c_str());
            pls->spage(0, 0, plotWidth, plotHeight, 0, 0);
            SetColour(*pls, 0, background);
            SetColour(*pls, plotInk, ink);
            for (int i = 0; i < paletteSize; ++i) {
                SetColour(*pls, firstSeriesColour + i, palette[i]);
                SetColour(*pls, firstSeriesColour + paletteSize + i, palette[i], bandOpacity);
            }
            pls->init();
            draw(*pls);
            pls.reset();  // ends the stream and closes the file
        });
    } catch (const std::runtime_error& error) {
        std::remove(temporary.c_str());
        throw std::runtime_error("cannot write plot " + path + ": " + error.what());
    } catch (...) {
        std::remove(temporary.c_str());
        throw;
    }
    CommitPlotFile(temporary, path);
}
