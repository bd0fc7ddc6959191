#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "lab/plots/LivePlot.hpp"

class plstream;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

// A live plot drawn into memory, page after page, by PLplot's extcairo device
// on a Cairo image surface of its own: one stream for the canvas's life.
// Render paints the page white, draws the plot under the PLplot lock and
// returns the pixels as straight (not premultiplied) R, G, B, A bytes, rows
// from the top, width * 4 bytes each: what sf::Texture::update takes.
class PlotCanvas {
public:
    PlotCanvas(int width, int height);
    ~PlotCanvas();
    PlotCanvas(const PlotCanvas&) = delete;
    PlotCanvas& operator=(const PlotCanvas&) = delete;

    // Throws std::invalid_argument for a layer whose lengths do not fit its
    // mark.
    const std::vector<std::uint8_t>& Render(const LivePlot& plot);

    int width;
    int height;

private:
    struct LegendMemory;
    void Draw(const LivePlot& plot);  // under the PLplot lock

    cairo_surface_t* surface_ = nullptr;
    cairo_t* context_ = nullptr;
    std::unique_ptr<plstream> stream_;
    std::vector<std::uint8_t> rgba_;
    // The legend of the last page: its size places the next one.
    std::unique_ptr<LegendMemory> legend_;
};

// Cairo's ARGB32 pixels (native-endian 32-bit words, colour premultiplied by
// alpha, rows `stride` bytes apart) as straight RGBA bytes, rows packed.
void StraightRgbaFromCairo(const unsigned char* data, int width, int height, int stride,
                           std::vector<std::uint8_t>& rgba);
