// The three plots, written as PNG and SVG: the files exist, decode, have
// the fixed size, are drawn in the colours chosen (white page, black axes,
// no red of PLplot's own map), repeat byte for byte, and leave no temporary
// file behind. Bad requests fail with an exception, not by ending the
// process.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "lab/plots/Plots.hpp"
#include "tests/support/CaseName.hpp"

namespace fs = std::filesystem;

namespace {

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  // row after row, 4 bytes a pixel

    // True if one pixel has all three channels within the tolerance; alpha is not compared. With
    // (0, 114, 178) and tolerance 8, a pixel (5, 110, 185) matches, but (0, 114, 190) does not,
    // its blue being 12 away.
    bool Has(int r, int g, int b, int tolerance = 0) const {
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
            if (std::abs(rgba[i] - r) <= tolerance && std::abs(rgba[i + 1] - g) <= tolerance &&
                std::abs(rgba[i + 2] - b) <= tolerance)
                return true;
        return false;
    }
    std::array<int, 3> At(int x, int y) const {
        // Rows follow each other without padding: in an image 10 pixels wide, At(3, 2) starts at
        // byte 4 * (2 * 10 + 3) = 92. The caller must keep x and y inside the image, as operator[]
        // checks nothing.
        const std::size_t i = 4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x);
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

// Decodes a PNG with libpng; a file that does not decode fails the test.
Image Decode(const fs::path& path) {
    // libpng's simplified reader needs the struct zeroed and its version set before the first
    // call. That call reads the header and fills in width and height.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_NE(png_image_begin_read_from_file(&image, path.c_str()), 0) << image.message;
    // Must be set before PNG_IMAGE_SIZE, which works out the bytes from the format: 4 a pixel
    // here, whatever the file itself stores.
    image.format = PNG_FORMAT_RGBA;
    Image out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, which is the layout At counts on. The checks
    // here are EXPECTs because an ASSERT cannot stand in a function that returns a value.
    EXPECT_NE(png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr), 0) << image.message;
    return out;
}

std::string Contents(const fs::path& path) {
    // Binary mode keeps the bytes as they are, which the signature check and the byte-for-byte
    // comparison need.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PlotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the name it chose over the six X's, so this must be a writable array, and
        // dir can take the name only after the call.
        char pattern[] = "/tmp/tavir-plots-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        // A directory is listed in no particular order; sorting lets a test compare with a fixed
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
};

// A PDI-like curve against passes with its band, and a second curve.
Plot PassesPlot() {
    Plot p;
    p.title = "Dispersity against reaction passes";
    p.xLabel = "reaction passes";
    p.yLabel = "PDI";
    p.note = "48 replicas, band: +/- one standard error";
    PlotSeries all{"all chains", {}, {}, {}}, started{"started chains", {}, {}, {}};
    // 51 points from pass 0 to 1000. The first curve starts at 1, climbs to about 2.77 at pass 40
    // and sinks back to about 1.02 at the end, so the plot has a steep rise and a long tail.
    for (int i = 0; i <= 50; ++i) {
        const double pass = 20.0 * i;
        all.x.push_back(pass);
        all.y.push_back(1 + 2.5 * std::exp(-pass / 200) * (1 - std::exp(-pass / 20)));
        all.error.push_back(0.05 + 0.1 * std::exp(-pass / 300));
        started.x.push_back(pass);
        started.y.push_back(1.2 - 0.1 * std::exp(-pass / 100));
        started.error.push_back(0.02);
    }
    p.measured = {all, started};
    return p;
}

// A measured Flory-like distribution with the theory line; the zero
// fractions in the tail cannot be drawn on a log scale.
Plot DistributionPlot() {
    Plot p;
    p.title = "Chain-length distribution at the end";
    p.xLabel = "chain length (beads)";
    p.yLabel = "number fraction";
    p.note = "total variation 0.019, noise 0.028 (95 %: 0.036): within noise";
    PlotSeries measured{"measured", {}, {}, {}}, theory{"Flory, p = 0.7", {}, {}, {}};
    for (int x = 1; x <= 30; ++x) {
        // The fractions fall by 0.7 a bead: 0.3, 0.21, 0.147 and so on.
        const double f = 0.3 * std::pow(0.7, x - 1);
        measured.x.push_back(x);
        // A ripple of at most 10 % sets the measured points off from the law, and from length 23
        // on they are exactly zero.
        measured.y.push_back(x > 22 ? 0.0 : f * (1 + 0.1 * std::sin(x)));
        measured.error.push_back(0.3 * f);
        theory.x.push_back(x);
        theory.y.push_back(f);
    }
    p.measured = {measured};
    p.theory = {theory};
    return p;
}

// A sparse distribution as a histogram of logarithmic bins on a log length
// axis, two sides binned alike, bars that reach 0 cut and marked, a law,
// and a dashed level line in a measured series' colour.
Plot HistogramPlot() {
    Plot p;
    p.title = "Chain-length distribution at the end";
    p.xLabel = "length (beads)";
    p.yLabel = "number fraction per length";
    p.logX = true;
    p.yCap = 1;
    PlotSeries box{"box", {}, {}, {}}, mixed{"well-mixed", {}, {}, {}}, law{"law", {}, {}, {}};
    const int from[] = {1, 2, 3, 5, 9, 17, 33};
    const int to[] = {1, 2, 4, 8, 16, 32, 64};
    for (int b = 0; b < 7; ++b) {
        for (PlotSeries* s : {&box, &mixed}) {
            s->xFrom.push_back(from[b] - 0.5);
            s->xTo.push_back(to[b] + 0.5);
            s->x.push_back(std::sqrt((from[b] - 0.5) * (to[b] + 0.5)));
        }
        box.y.push_back(b == 4 ? 0.0 : 0.5 * std::pow(0.6, b));
        box.error.push_back(b % 2 ? 0.5 * std::pow(0.6, b) : 0.1 * std::pow(0.6, b));  // odd bins reach 0
        mixed.y.push_back(0.45 * std::pow(0.62, b));
        mixed.error.push_back(0.02 * std::pow(0.62, b));
    }
    for (int x = 1; x <= 64; ++x) {
        law.x.push_back(x);
        law.y.push_back(0.4 * std::pow(0.9, x));
    }
    PlotSeries level{"a level", {1, 64}, {0.01, 0.01}, {}};
    level.dashed = true;
    level.colourOf = 1;
    p.measured = {box, mixed};
    p.theory = {law, level};
    return p;
}

// A figure against a swept setting, with a theory curve.
Plot SweepPlot() {
    Plot p;
    p.title = "PDI against unbonding";
    p.xLabel = "unbonding (0 to 100)";
    p.yLabel = "PDI";
    PlotSeries measured{
        "measured", {0, 25, 50, 75, 100}, {1.40, 1.82, 1.73, 1.62, 1.55}, {0.02, 0.012, 0.005, 0.006, 0.01}};
    // The empty last list means no errors. That is accepted, while an error list of another length
    // than x is refused, as a test below shows.
    PlotSeries theory{"Flory 1 + p", {0, 25, 50, 75, 100}, {1.99, 1.89, 1.70, 1.60, 1.52}, {}};
    p.measured = {measured};
    p.theory = {theory};
    return p;
}

// In LinearPoints, x from 0 to 10 gets 5 % of 10, so -0.5 to 10.5, and y from 1 to 3 gets 0.1, so
// 0.9 to 3.1. With an error of 1 on the first point y reaches down to 0, and the room grows to
// 0.15: -0.15 to 3.15.
struct RangeCase {
    const char* name;
    bool logY;
    Plot plot;
    // In LogDecades, 0.003 is -2.52; less 0.05 it is -2.57, and the next whole decade below is -3.
    // A point right on a decade moves on a whole one: 0.01 is -2, with room -2.05, so the axis
    // starts at -3. In LogTheoryTail the law counts only down to 10^-3, which it reaches at x = 3,
    // so x spans 0 to 3 and gets 0.15 on each side.
    PlotRange expected;  // on the log scale, y as exponents of ten
};

class PlotRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(PlotRangeTest, HoldsThePointsWithRoomAndNoMore) {
    const RangeCase& c = GetParam();
    const PlotRange r = RangeOf(c.plot, c.logY);
    // The bounds come from floating-point arithmetic, so they are compared with a small tolerance
    // and not for equality.
    EXPECT_NEAR(r.xMin, c.expected.xMin, 1e-12);
    EXPECT_NEAR(r.xMax, c.expected.xMax, 1e-12);
    EXPECT_NEAR(r.yMin, c.expected.yMin, 1e-12);
    EXPECT_NEAR(r.yMax, c.expected.yMax, 1e-12);
}

Plot Points(std::vector<PlotSeries> measured, std::vector<PlotSeries> theory = {}) {
    Plot p;
    p.measured = std::move(measured);
    p.theory = std::move(theory);
    return p;
}

Plot LogX(Plot p) {
    p.logX = true;
    return p;
}

Plot Capped(Plot p, double cap) {
    p.yCap = cap;
    return p;
}

PlotSeries Bins(PlotSeries s, std::vector<double> from, std::vector<double> to) {
    s.xFrom = std::move(from);
    s.xTo = std::move(to);
    return s;
}

// Gives last + 1 points, from 1 at x = 0 down to 10^-last.
PlotSeries TenToMinus(int last) {
    PlotSeries s{"10^-x", {}, {}, {}};
    for (int x = 0; x <= last; ++x) {
        s.x.push_back(x);
        s.y.push_back(std::pow(10.0, -x));
    }
    return s;
}

const double notANumber = std::nan("");
// An infinity let into the range would make a bound infinite, and a NaN compares false with every
// number, so a plain minimum or maximum could keep or lose it depending on the order of the
// points.
const double inf = std::numeric_limits<double>::infinity();

// Linear: 5 % of the span on each side. Log: a twentieth of a decade of room,
// out to whole decades, and no lower than a decade under the lowest point's.
INSTANTIATE_TEST_SUITE_P(
    Plots, PlotRangeTest,
    ::testing::Values(
        RangeCase{"LinearPoints", false, Points({{"", {0, 10}, {1, 3}, {}}}), {-0.5, 10.5, 0.9, 3.1}},
        RangeCase{"LinearErrorBars", false, Points({{"", {0, 10}, {1, 3}, {1, 0}}}), {-0.5, 10.5, -0.15, 3.15}},
        RangeCase{"LinearTheoryWider",
                  false,
                  Points({{"", {0, 10}, {1, 3}, {}}}, {{"", {0, 20}, {0, 5}, {}}}),
                  {-1, 21, -0.25, 5.25}},
        // No span: half a unit of room (or a tenth of the value, if larger).
        RangeCase{"LinearSinglePoint", false, Points({{"", {3}, {0.5}, {}}}), {2.5, 3.5, 0, 1}},
        RangeCase{"LinearNonFiniteLeftOut",
                  false,
                  Points({{"", {0, 5, inf, 10}, {1, notANumber, 7, 3}, {0, 0, 0, notANumber}}}),
                  {-0.5, 10.5, 0.9, 3.1}},
        RangeCase{"NothingToDraw", false, Points({{"", {1}, {notANumber}, {}}}), {0, 1, 0, 1}},
        // log10 0.3 = -0.52, log10 0.003 = -2.52
        RangeCase{"LogDecades", true, Points({{"", {1, 3}, {0.3, 0.003}, {}}}), {0.9, 3.1, -3, 0}},
        RangeCase{"LogPointOnADecade", true, Points({{"", {1, 2}, {1, 0.01}, {}}}), {0.95, 2.05, -3, 1}},
        // A bar down to 3e-18 stops a decade under the point's decade.
        RangeCase{"LogBarToNearlyZero",
                  true,
                  Points({{"", {1, 3}, {0.3, 0.003}, {0, 0.003 * (1 - 1e-15)}}}),
                  {0.9, 3.1, -4, 0}},
        // The law's points under 10^-3 neither widen x nor lower y.
        RangeCase{"LogTheoryTail", true, Points({{"", {0, 2}, {1, 0.01}, {}}}, {TenToMinus(12)}), {-0.15, 3.15, -3, 1}},
        RangeCase{"LogZeroFractionLeftOut", true, Points({{"", {1, 2, 3}, {0.1, 0, 0.01}, {}}}), {0.9, 3.1, -3, 0}},
        RangeCase{"LogNothingToDraw", true, Points({{"", {1, 2}, {0, -1}, {}}}), {0, 1, -1, 0}},
        // A log x axis in exponents of ten: 0 and 2, with 5 % of room.
        RangeCase{"LogX", false, LogX(Points({{"", {1, 100, 0}, {1, 3, 2}, {}}})), {-0.1, 2.1, 0.9, 3.1}},
        // A histogram's bins reach past their points: 0.5 to 4.5.
        RangeCase{"LogXBins",
                  false,
                  LogX(Points({Bins({"", {1, 3}, {1, 3}, {}}, {0.5, 2.5}, {1.5, 4.5})})),
                  {std::log10(0.5) - 0.05 * std::log10(9.0), std::log10(4.5) + 0.05 * std::log10(9.0), 0.9, 3.1}},
        // 0.9 would take the log axis up to 10^1; a cap of 1 holds it at 10^0.
        RangeCase{"LogCapAtOne", true, Capped(Points({{"", {1, 2}, {0.9, 0.01}, {}}}), 1), {0.95, 2.05, -3, 0}},
        // A bar that reaches 0 is cut at a third of its point: 0.2 / 3 takes
        // the axis down to 10^-2, where the points alone would stop at 10^-1.
        RangeCase{"LogBarCutAtAThird", true, Points({{"", {1, 2}, {0.2, 0.15}, {0.2, 0}}}), {0.95, 2.05, -2, 0}}),
    CaseName());

struct PlotCase {
    const char* name;
    std::function<void(const Plot&, const std::string&)> write;
    // A function and not a finished plot, so each call builds a fresh one and no test sees
    // another's changes.
    std::function<Plot()> make;
};

const PlotCase plotCases[] = {
    {"Band", WriteBandPlot, PassesPlot},
    {"Distribution", WriteDistributionPlot, DistributionPlot},
    {"Histogram", WriteDistributionPlot, HistogramPlot},
    {"Sweep", WriteSweepPlot, SweepPlot},
};

TEST_F(PlotsTest, PngDecodesAtTheFixedSizeInTheChosenColours) {
    for (const PlotCase& c : plotCases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir / (std::string(c.name) + ".png");
        c.write(c.make(), path.string());
        const std::string bytes = Contents(path);
        // The 8-byte signature and the whole IHDR chunk (length 4, type 4, data 13, checksum 4)
        // make 33 bytes. Checking this first also keeps the substr at 12 below from throwing on a
        // short file.
        ASSERT_GT(bytes.size(), 33u);
        EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        // Bytes 8 to 11 hold the chunk's length, so its type starts at 12.
        EXPECT_EQ(bytes.substr(12, 4), "IHDR");
        const Image image = Decode(path);
        EXPECT_EQ(image.width, plotWidth);
        EXPECT_EQ(image.height, plotHeight);
        // White page, black axes and text, the first series in blue.
        EXPECT_EQ(image.At(0, 0), (std::array<int, 3>{255, 255, 255}));
        // The corner opposite the first shows that the page fills the image to its last pixel.
        EXPECT_EQ(image.At(plotWidth - 1, plotHeight - 1), (std::array<int, 3>{255, 255, 255}));
        EXPECT_TRUE(image.Has(0, 0, 0));
        EXPECT_TRUE(image.Has(0, 114, 178, 8));
        // PLplot's default map draws axes in pure red.
        EXPECT_FALSE(image.Has(255, 0, 0, 40));
    }
}

TEST_F(PlotsTest, SvgHasTheFixedSize) {
    for (const PlotCase& c : plotCases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir / (std::string(c.name) + ".svg");
        c.write(c.make(), path.string());
        const std::string text = Contents(path);
        // With a start of 0, rfind can match only at the beginning, so this asks whether the text
        // starts with the XML declaration.
        EXPECT_EQ(text.rfind("<?xml", 0), 0u);
        EXPECT_NE(text.find("<svg"), std::string::npos);
        EXPECT_NE(text.find("width=\"" + std::to_string(plotWidth) + "pt\""), std::string::npos);
        EXPECT_NE(text.find("height=\"" + std::to_string(plotHeight) + "pt\""), std::string::npos);
        // The closing tag comes last, so finding it shows that the drawing was written to its end.
        EXPECT_NE(text.find("</svg>"), std::string::npos);
    }
}

TEST_F(PlotsTest, TheSamePlotGivesTheSameBytes) {
    for (const PlotCase& c : plotCases) {
        for (const char* extension : {".png", ".svg"}) {
            SCOPED_TRACE(std::string(c.name) + extension);
            const fs::path first = dir / (std::string("first") + extension);
            // A second name, so that a file name written into the output would show as a
            // difference, as would a time or a random id.
            const fs::path second = dir / (std::string("second") + extension);
            c.write(c.make(), first.string());
            c.write(c.make(), second.string());
            EXPECT_EQ(Contents(first), Contents(second));
        }
    }
}

TEST_F(PlotsTest, LeavesOnlyThePlotsAndReplacesAnOldOne) {
    const fs::path path = dir / "pdi.png";
    // This text is no PNG, so the decoding at the end succeeds only if the plot has taken its
    // place.
    std::ofstream(path) << "an older file";
    WriteBandPlot(PassesPlot(), path.string());
    WriteSweepPlot(SweepPlot(), (dir / "sweep.svg").string());
    // The exact list also rules out a temporary left beside the plots.
    EXPECT_EQ(Files(), (std::vector<std::string>{"pdi.png", "sweep.svg"}));
    EXPECT_EQ(Decode(path).width, plotWidth);
}

// Three inputs that give an axis little to go on: no series at all, a value and an error that are
// not finite, and a single point without any span. Each must still come out as a PNG of the full
// width.
TEST_F(PlotsTest, DrawsPlotsWithoutDataOrWithGaps) {
    Plot empty;
    empty.title = "nothing measured";
    WriteBandPlot(empty, (dir / "empty.png").string());
    Plot gaps = SweepPlot();
    // Index 2 is the value at unbonding 50, and index 3 below is the error at 75; the other points
    // stay drawable.
    gaps.measured[0].y[2] = NAN;
    gaps.measured[0].error[3] = INFINITY;
    WriteSweepPlot(gaps, (dir / "gaps.png").string());
    Plot single;
    single.measured = {{"one point", {3}, {0.5}, {0.1}}};
    WriteDistributionPlot(single, (dir / "single.png").string());
    for (const char* name : {"empty.png", "gaps.png", "single.png"}) EXPECT_EQ(Decode(dir / name).width, plotWidth);
}

TEST_F(PlotsTest, RefusesABadRequestWithAnException) {
    Plot uneven = SweepPlot();
    // Five x values now stand against four y values.
    uneven.measured[0].y.pop_back();
    EXPECT_THROW(WriteSweepPlot(uneven, (dir / "a.png").string()), std::invalid_argument);
    Plot badErrors = SweepPlot();
    badErrors.measured[0].error.pop_back();
    EXPECT_THROW(WriteSweepPlot(badErrors, (dir / "b.png").string()), std::invalid_argument);
    // The plot itself is good here; only the extension is not one of those written.
    EXPECT_THROW(WriteSweepPlot(SweepPlot(), (dir / "c.jpg").string()), std::invalid_argument);
    // A refused request must leave nothing behind, neither a plot nor a temporary.
    EXPECT_TRUE(Files().empty());
}

TEST_F(PlotsTest, ReportsAFolderItCannotWriteTo) {
    // The missing folder is not created on the way; the write fails instead.
    EXPECT_THROW(WriteBandPlot(PassesPlot(), (dir / "missing" / "pdi.png").string()), std::runtime_error);
    if (geteuid() != 0) {  // root writes anywhere
        const fs::path locked = dir / "locked";
        fs::create_directory(locked);
        // Without write permission no new name can be made in the folder, neither the plot's nor a
        // temporary's.
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_THROW(WriteBandPlot(PassesPlot(), (locked / "pdi.png").string()), std::runtime_error);
        // The check above is an EXPECT, so this line is reached even if it fails, and TearDown
        // gets a folder it can empty.
        fs::permissions(locked, fs::perms::owner_all);
    }
}

}  // namespace
