// Live plots drawn into memory, without a display: the bytes come out in the
// size asked for, as straight R, G, B, A (Cairo's premultiplied,
// native-endian words turned round), the text as high as asked, the legend
// inside the frame in black on white, the curves keep their points where
// the eye would see them, and drawing the same canvas over and over holds
// its memory flat.
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// The AddressSanitizer runtime's count of the bytes its allocator holds.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "lab/plots/PlotCanvas.hpp"
#include "tests/support/CaseName.hpp"

namespace {

// A straight line of the law's colour across a plot of no other layer.
LivePlot LawOnly() {
    LivePlot plot;
    plot.title = "a law";
    plot.textPixels = 12;
    plot.layers.push_back({LiveRole::Law, LiveMark::Line, "law", {0, 1, 2, 3, 4}, {1, 2, 3, 4, 5}, {}, {}});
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
    const LiveColour law = ColourOf(LiveRole::Law);
    EXPECT_TRUE(HasPixel(rgba, law));
    EXPECT_FALSE(HasPixel(rgba, {law.b, law.g, law.r}));
}

TEST(PlotCanvas, RefusesLayersOfUnequalLengths) {
    PlotCanvas canvas(120, 80);
    LivePlot plot;
    plot.layers.push_back({LiveRole::Replica, LiveMark::Line, "bad", {1, 2, 3}, {1, 2}, {}, {}});
    EXPECT_THROW(canvas.Render(plot), std::invalid_argument);
}

// The rows and columns, in a rectangle of the page, of pixels darker than
// mid grey: the ink of what is drawn there.
struct Ink {
    int top = -1, bottom = -1, left = -1, right = -1;
    int Height() const { return top < 0 ? 0 : bottom - top + 1; }
};
Ink InkIn(const std::vector<std::uint8_t>& rgba, int width, int x0, int y0, int x1, int y1) {
    Ink ink;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            if (p[0] + p[1] + p[2] >= 3 * 128) continue;
            if (ink.top < 0) ink.top = y;
            ink.bottom = y;
            ink.left = ink.left < 0 ? x : std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
    return ink;
}

// The plot box's edges: the first and last rows black across half the page
// or more, and the first and last such columns.
struct Frame {
    int top = -1, bottom = -1, left = -1, right = -1;
};
Frame FrameOf(const std::vector<std::uint8_t>& rgba, int width, int height) {
    const auto dark = [&](int x, int y) { return rgba[(static_cast<std::size_t>(y) * width + x) * 4] < 64; };
    Frame f;
    for (int y = 0; y < height; ++y) {
        int black = 0;
        for (int x = 0; x < width; ++x) black += dark(x, y);
        if (black > width / 2) (f.top < 0 ? f.top : f.bottom) = y;
    }
    for (int x = 0; x < width; ++x) {
        int black = 0;
        for (int y = 0; y < height; ++y) black += dark(x, y);
        if (black > height / 2) (f.left < 0 ? f.left : f.right) = x;
    }
    return f;
}

class TextHeight : public testing::TestWithParam<int> {};

// The title "pdl", from the top of its ascenders (d, l) to the bottom of its
// descender (p), is at least as high as the text asked for and not a third
// more: measured above the plot box, where nothing else is drawn.
TEST_P(TextHeight, IsAtLeastWhatIsAsked) {
    const int pixels = GetParam();
    PlotCanvas canvas(600, 300);
    LivePlot plot;
    plot.title = "pdl";
    plot.textPixels = pixels;
    const std::vector<std::uint8_t>& rgba = canvas.Render(plot);
    const int frame = FrameOf(rgba, 600, 300).top;
    ASSERT_GT(frame, 0);
    const Ink ink = InkIn(rgba, 600, 0, 0, 600, frame - 1);
    EXPECT_GE(ink.Height(), pixels);
    EXPECT_LE(ink.Height(), pixels * 4 / 3);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TextHeight, testing::Values(16, 17, 18, 24, 32));

// The same plot with a legend and without one: what differs is the legend,
// which lies within the plot box, and holds black text on white.
TEST(PlotCanvas, DrawsTheLegendInsideTheFrameInBlackOnWhite) {
    const int width = 600, height = 300;
    LivePlot plot;
    plot.textPixels = 16;
    plot.layers.push_back({LiveRole::Replica, LiveMark::Line, "", {0, 10}, {0, 10}, {}, {}});
    PlotCanvas without(width, height), with(width, height);
    const std::vector<std::uint8_t> plain = without.Render(plot);
    plot.layers[0].label = "replica 1";
    const std::vector<std::uint8_t>& legend = with.Render(plot);
    const Frame frame = FrameOf(plain, width, height);
    ASSERT_TRUE(frame.top > 0 && frame.bottom > frame.top && frame.left > 0 && frame.right > frame.left);
    int changed = 0, black = 0;
    Ink legendInk;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
            if (std::memcmp(&plain[i], &legend[i], 4) == 0) continue;
            ++changed;
            black += legend[i] == 0 && legend[i + 1] == 0 && legend[i + 2] == 0;
            if (legendInk.top < 0) legendInk.top = y;
            legendInk.bottom = y;
            legendInk.left = legendInk.left < 0 ? x : std::min(legendInk.left, x);
            legendInk.right = std::max(legendInk.right, x);
        }
    ASSERT_GT(changed, 0) << "no legend drawn";
    EXPECT_GT(legendInk.top, frame.top);
    EXPECT_LT(legendInk.bottom, frame.bottom);
    EXPECT_GT(legendInk.left, frame.left);
    EXPECT_LT(legendInk.right, frame.right);
    EXPECT_GT(black, 50) << "no black text in the legend";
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
    // A small canvas with every kind of layer and a legend: what a page
    // costs beyond its pixels is what would leak.
    PlotCanvas canvas(160, 100);
    LivePlot plot = LawOnly();
    plot.logY = true;
    plot.layers.push_back({LiveRole::Replica, LiveMark::Bars, "bars", {0.5, 1.5, 2.5, 3.5}, {0.5, 0.25, 0.125}, {}, {}});
    plot.layers.push_back({LiveRole::WellMixed, LiveMark::Band, "band", {1, 2, 3}, {}, {0.3, 0.2, 0.1}, {0.5, 0.4, 0.3}});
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
