// Live plots drawn into memory, without a display: the bytes come out in the
// size asked for, as straight R, G, B, A (Cairo's premultiplied,
// native-endian words turned round), the curves keep their points where the
// eye would see them, and drawing the same canvas over and over holds its
// memory flat.
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// The AddressSanitizer runtime's count of the bytes its allocator holds.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "lab/plots/PlotCanvas.hpp"
#include "tests/support/CaseName.hpp"

namespace {

// A straight line of the law's colour across a plot of no other series.
LivePlot LawOnly() {
    LivePlot plot;
    plot.title = "a law";
    PlotSeries law{"law", {0, 1, 2, 3, 4}, {1, 2, 3, 4, 5}, {}};
    plot.laws.push_back(law);
    return plot;
}

bool HasPixel(const std::vector<std::uint8_t>& rgba, LiveColour c) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        if (rgba[i] == c.r && rgba[i + 1] == c.g && rgba[i + 2] == c.b && rgba[i + 3] == 255) return true;
    return false;
}

TEST(PlotCanvas, GivesStraightRgbaOfTheSizeAskedFor) {
    PlotCanvas canvas(300, 170);
    const std::vector<std::uint8_t>& rgba = canvas.Render(LawOnly());
    ASSERT_EQ(rgba.size(), 300u * 170u * 4u);
    // The top-left corner is the white page, opaque.
    EXPECT_EQ((std::vector<int>{rgba[0], rgba[1], rgba[2], rgba[3]}), (std::vector<int>{255, 255, 255, 255}));
    // The law's line in its own colour, channels in order; swapped red and
    // blue would give (115, 158, 0), which nothing here is drawn in.
    EXPECT_TRUE(HasPixel(rgba, liveLawColours[0]));
    EXPECT_FALSE(HasPixel(rgba, {liveLawColours[0].b, liveLawColours[0].g, liveLawColours[0].r}));
}

TEST(PlotCanvas, RefusesSeriesOfUnequalLengths) {
    PlotCanvas canvas(120, 80);
    LivePlot plot;
    plot.points.push_back(PlotSeries{"bad", {1, 2, 3}, {1, 2}, {}});
    EXPECT_THROW(canvas.Render(plot), std::invalid_argument);
}

// Bytes the heap holds for the process now: what a leak adds to, and what
// caches that have reached their size do not. Under AddressSanitizer its
// allocator counts them (its quarantine of freed blocks would make the
// resident size grow without a leak).
long LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>(info.uordblks + info.hblkhd);
#endif
}

TEST(PlotCanvas, HoldsItsMemoryFlatOverTenThousandPages) {
    // A small canvas with every kind of series: what a page costs beyond its
    // pixels is what would leak.
    PlotCanvas canvas(160, 100);
    LivePlot plot = LawOnly();
    plot.logY = true;
    plot.points.push_back(PlotSeries{"points", {1, 2, 3}, {0.5, 0.25, 0.125}, {}});
    plot.curves.push_back(PlotSeries{"band", {1, 2, 3}, {0.4, 0.3, 0.2}, {0.1, 0.1, 0.1}});
    for (int i = 0; i < 1000; ++i) canvas.Render(plot);  // caches and pools reach their size
    const long before = LiveHeapBytes();
    for (int i = 0; i < 9000; ++i) canvas.Render(plot);
    const long after = LiveHeapBytes();
    // Measured here: no growth at all, in both trees. 0.2 kB a page, as
    // PLplot's memcairo device leaks, would be 1.8 MB; one byte a page, 9 kB.
    EXPECT_LT(after - before, 9000) << "the heap grew from " << before << " to " << after << " bytes";
}

TEST(StraightRgbaFromCairo, UndoesPremultiplicationAndSkipsTheRowPadding) {
    // Two rows of one pixel each, 8 bytes apart: an opaque pixel and a half
    // transparent one whose colour Cairo stored multiplied by 128/255.
    const std::uint32_t opaque = 0xFF102030u;   // A 255, R 16, G 32, B 48
    const std::uint32_t halfWay = 0x80402000u;  // A 128, R 64, G 32, B 0
    unsigned char data[16] = {};
    std::memcpy(data, &opaque, 4);
    std::memset(data + 4, 0xAB, 4);  // padding, never read
    std::memcpy(data + 8, &halfWay, 4);
    std::vector<std::uint8_t> rgba;
    StraightRgbaFromCairo(data, 1, 2, 8, rgba);
    // 64 * 255 / 128 = 127.5, rounded to 128; 32 * 255 / 128 = 63.75, to 64.
    EXPECT_EQ(rgba, (std::vector<std::uint8_t>{16, 32, 48, 255, 128, 64, 0, 128}));
}

struct ThinCase {
    std::string name;
    std::vector<double> x, y;
    int columns;
    std::vector<std::size_t> kept;
};

class ThinnedIndicesTest : public testing::TestWithParam<ThinCase> {};

TEST_P(ThinnedIndicesTest, KeepsWhatEachColumnShows) {
    const ThinCase& c = GetParam();
    EXPECT_EQ(ThinnedIndices(c.x, c.y, c.x.front(), c.x.back() + 1, c.columns), c.kept);
}

INSTANTIATE_TEST_SUITE_P(Curves, ThinnedIndicesTest,
                         testing::Values(
                             // Fewer points than columns: all of them.
                             ThinCase{"short", {0, 1, 2}, {5, 6, 7}, 10, {0, 1, 2}},
                             // Eight points over [0, 8) in two columns of four: each column's
                             // first point, its lowest and its highest, then the last point.
                             ThinCase{
                                 "spike_kept", {0, 1, 2, 3, 4, 5, 6, 7}, {1, 9, 0, 1, 2, 2, 2, 2}, 2, {0, 1, 2, 4, 7}},
                             // A flat column is its first point alone.
                             ThinCase{"flat", {0, 1, 2, 3}, {3, 3, 3, 3}, 1, {0, 3}}),
                         CaseName());

}  // namespace
