// The live view's window laid out for its size: the parts, counted by hand
// from the rules in WatchLayout.hpp, and every pixel of the window in one
// part alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lab/watch/WatchLayout.hpp"
#include "tests/support/CaseName.hpp"

namespace {

struct LayoutCase {
    std::string name;
    int width, height;
    int textSize;
    double plotText;
    WatchRect box, distribution, curve, legend, status;
};

bool Same(const WatchRect& a, const WatchRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

std::string Text(const WatchRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

class WatchLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(WatchLayoutTest, ScalesWithTheWindow) {
    const LayoutCase& c = GetParam();
    const WatchLayout l = WatchLayoutFor(c.width, c.height);
    EXPECT_EQ(l.textSize, c.textSize);
    EXPECT_EQ(l.plotTextPixels, c.plotText);
    EXPECT_TRUE(Same(l.box, c.box)) << Text(l.box);
    EXPECT_TRUE(Same(l.distribution, c.distribution)) << Text(l.distribution);
    EXPECT_TRUE(Same(l.curve, c.curve)) << Text(l.curve);
    EXPECT_TRUE(Same(l.legend, c.legend)) << Text(l.legend);
    EXPECT_TRUE(Same(l.status, c.status)) << Text(l.status);
    EXPECT_TRUE(Same(l.settings, WatchRect{0, 0, c.width, c.status.height})) << Text(l.settings);
}

// A bar is 1.75 text heights; the box takes the height between the bars
// less the 2-px line above them, up to 55 % of the width.
INSTANTIATE_TEST_SUITE_P(
    Sizes, WatchLayoutTest,
    testing::Values(
        // Text 18, bars 32 (31.5 rounded); 720 - 96 - 2 = 622 between them.
        LayoutCase{"projector_720p", 1280, 720, 18, 17, {0, 32, 622, 622}, {624, 32, 656, 311}, {624, 343, 656, 311},
                   {0, 656, 1280, 32}, {0, 688, 1280, 32}},
        // Scale 1.5: text 27, bars 47 (47.25); 1080 - 141 - 2 = 937; 981 left for the plots.
        LayoutCase{"full_hd", 1920, 1080, 27, 26, {0, 47, 937, 937}, {939, 47, 981, 468}, {939, 515, 981, 469},
                   {0, 986, 1920, 47}, {0, 1033, 1920, 47}},
        // Scale 0.625 by the width: text 11.25, held at 12; bars 21; the box
        // held to 55 % of 800 = 440.
        LayoutCase{"narrow", 800, 600, 12, 12, {0, 21, 440, 440}, {442, 21, 358, 267}, {442, 288, 358, 268},
                   {0, 558, 800, 21}, {0, 579, 800, 21}}),
    CaseName());

TEST(WatchLayout, PutsEveryPixelInOnePart) {
    for (const auto& size : std::vector<std::pair<int, int>>{{1280, 720}, {1600, 900}, {1920, 1080}, {1000, 1000}}) {
        const WatchLayout l = WatchLayoutFor(size.first, size.second);
        const WatchRect parts[] = {l.settings,  l.box,      l.boxEdge, l.distribution,
                                   l.curve,     l.middleEdge, l.legend, l.status};
        // The box's column to the left, the plots' to the right: each pixel
        // of the window lies in exactly one part, save the box's column
        // right of a box narrower than the height between the bars.
        long covered = 0, twice = 0;
        for (int y = 0; y < l.height; ++y)
            for (int x = 0; x < l.width; ++x) {
                int in = 0;
                for (const WatchRect& part : parts) in += part.Contains(x, y);
                covered += in > 0;
                twice += in > 1;
            }
        EXPECT_EQ(twice, 0) << size.first << "x" << size.second;
        EXPECT_EQ(covered, static_cast<long>(l.width) * l.height - static_cast<long>(l.box.x + l.box.width) *
                                                                       (l.boxEdge.height - l.box.height))
            << size.first << "x" << size.second;
    }
}

}  // namespace
