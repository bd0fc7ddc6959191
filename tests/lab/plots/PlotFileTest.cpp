// A plot file is checked before it takes its name: a damaged PNG or SVG (as a
// full disk leaves it) is refused with the name, and neither it nor its
// temporary is left behind; a whole one is renamed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "lab/disk/AtomicFile.hpp"
#include "lab/disk/WholeFile.hpp"
#include "lab/plots/PlotFile.hpp"
#include "lab/plots/Plots.hpp"
#include "tests/lab/support/ScratchFolder.hpp"
#include "tests/support/CaseName.hpp"

namespace {

namespace fs = std::filesystem;

struct DamageCase {
    std::string name;
    std::string extension;
    std::function<std::string(const std::string&)> damage;  // the whole file's bytes -> what is left
    std::string reason;                                     // part of the message
};

class PlotFileTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(PlotFileTest, ADamagedFileIsRefusedAndRemoved) {
    const DamageCase& c = GetParam();
    ScratchFolder dir;
    const std::string whole = dir.Path() + "/whole." + c.extension;
    Plot plot;
    plot.measured.push_back(PlotSeries{"measured", {1, 2, 3}, {1, 4, 9}, {}});
    WriteBandPlot(plot, whole);
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(whole, bytes));

    const std::string path = dir.Path() + "/plot." + c.extension;
    const std::string temporary = TemporaryNameFor(path);
    std::ofstream(temporary, std::ios::binary) << c.damage(bytes);
    try {
        CommitPlotFile(temporary, path);
        ADD_FAILURE() << "a damaged file was committed";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(fs::exists(temporary));
}

std::string Half(const std::string& s) { return s.substr(0, s.size() / 2); }

INSTANTIATE_TEST_SUITE_P(
    Damages, PlotFileTest,
    ::testing::Values(
        DamageCase{"EmptyPng", "png", [](const std::string&) { return std::string(); }, "empty"},
        DamageCase{"PngCutInHalf", "png", Half, "cut off"},
        DamageCase{"PngWithoutItsLastByte", "png", [](const std::string& s) { return s.substr(0, s.size() - 1); },
                   "cut off"},
        // The end is there but a byte of the image data is not what was written.
        DamageCase{"PngWithAChangedByte", "png",
                   [](const std::string& s) {
                       std::string changed = s;
                       changed[changed.size() / 2] = static_cast<char>(changed[changed.size() / 2] ^ 0x55);
                       return changed;
                   },
                   "does not decode"},
        DamageCase{"EmptySvg", "svg", [](const std::string&) { return std::string(); }, "cut off"},
        DamageCase{"SvgCutInHalf", "svg", Half, "cut off"}),
    CaseName());

TEST(PlotFile, AWholeFileIsRenamedOntoItsName) {
    ScratchFolder dir;
    for (const char* extension : {"png", "svg"}) {
        const std::string path = dir.Path() + "/plot." + extension;
        const std::string temporary = TemporaryNameFor(path);
        Plot plot;
        plot.measured.push_back(PlotSeries{"measured", {1, 2}, {1, 2}, {}});
        WriteBandPlot(plot, dir.Path() + "/source." + extension);
        fs::copy_file(dir.Path() + "/source." + extension, temporary);
        CommitPlotFile(temporary, path);
        EXPECT_TRUE(fs::exists(path)) << extension;
        EXPECT_FALSE(fs::exists(temporary)) << extension;
    }
}

}  // namespace
