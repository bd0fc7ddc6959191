// The plots' labels come out in the font the project installs, whatever the
// machine's fontconfig holds. This test runs under an empty fontconfig
// configuration (it sets FONTCONFIG_FILE to one without a font), where Cairo
// would draw every character as a box of one width. After UsePlotFont, a
// title of eight "W"s is drawn much wider than one of eight "i"s, as real
// glyphs are.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "lab/plots/PlotCanvas.hpp"
#include "lab/plots/PlotFont.hpp"

namespace {

constexpr int width = 400, height = 200;

// Columns in which the page with the title differs from the page without it.
int TitleInkWidth(PlotCanvas& canvas, const std::string& title) {
    LivePlot plot;
    const std::vector<std::uint8_t> blank = canvas.Render(plot);
    plot.title = title;
    const std::vector<std::uint8_t>& page = canvas.Render(plot);
    int first = width, last = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
            if (page[at] != blank[at] || page[at + 1] != blank[at + 1] || page[at + 2] != blank[at + 2]) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    return last >= first ? last - first + 1 : 0;
}

TEST(PlotFont, LabelsAreDrawnInTheInstalledFontUnderAnEmptyConfiguration) {
    // Before fontconfig first reads its configuration (nothing has drawn text yet).
    ASSERT_EQ(setenv("FONTCONFIG_FILE", TAVIR_EMPTY_FONTCONFIG, 1), 0);
    ASSERT_TRUE(UsePlotFont(TAVIR_PLOT_FONT)) << TAVIR_PLOT_FONT;
    PlotCanvas canvas(width, height);
    const int narrow = TitleInkWidth(canvas, "iiiiiiii");
    const int wide = TitleInkWidth(canvas, "WWWWWWWW");
    ASSERT_GT(narrow, 0) << "the title left no ink";
    // In Liberation Sans an "i" is 0.22 em wide and a "W" 0.94 em.
    EXPECT_LT(2 * narrow, wide) << "i x 8: " << narrow << " px, W x 8: " << wide << " px";
}

TEST(PlotFont, RefusesAFileThatIsNoFont) { EXPECT_FALSE(UsePlotFont("/nonexistent/plots.ttf")); }

}  // namespace
