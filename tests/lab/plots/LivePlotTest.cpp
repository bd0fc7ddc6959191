// The live plots' geometry, without drawing: the ranges the layers give,
// where the legend goes, and the outlines and bands of binned values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "lab/plots/LivePlot.hpp"
#include "tests/support/CaseName.hpp"

namespace {

LiveLayer LineLayer(std::vector<double> x, std::vector<double> y) {
    return {LiveRole::Replica, LiveMark::Line, "line", std::move(x), std::move(y), {}, {}};
}
LiveLayer BarsLayer(std::vector<double> edges, std::vector<double> heights) {
    return {LiveRole::Replica, LiveMark::Bars, "bars", std::move(edges), std::move(heights), {}, {}};
}
LiveLayer BandLayer(std::vector<double> x, std::vector<double> low, std::vector<double> high) {
    return {LiveRole::WellMixed, LiveMark::Band, "band", std::move(x), {}, std::move(low), std::move(high)};
}

struct LiveRangeCase {
    std::string name;
    LivePlot plot;
    LiveRange expected;
};

LivePlot LivePlotOf(std::vector<LiveLayer> layers, bool logY = false) {
    LivePlot plot;
    plot.logY = logY;
    plot.layers = std::move(layers);
    return plot;
}

LivePlot WithXRange(LivePlot plot, double xMin, double xMax) {
    plot.xMin = xMin;
    plot.xMax = xMax;
    return plot;
}

class RangeOfLayersTest : public testing::TestWithParam<LiveRangeCase> {};

TEST_P(RangeOfLayersTest, TakesEveryLayerWithItsRoom) {
    const LiveRange r = RangeOfLayers(GetParam().plot);
    const LiveRange& e = GetParam().expected;
    EXPECT_DOUBLE_EQ(r.xMin, e.xMin);
    EXPECT_DOUBLE_EQ(r.xMax, e.xMax);
    EXPECT_DOUBLE_EQ(r.yMin, e.yMin);
    EXPECT_DOUBLE_EQ(r.yMax, e.yMax);
}

// 5 % of each span as room on both sides, by hand: x over [0, 10] gives
// [-0.5, 10.5]; y over [1, 3], [0.9, 3.1].
INSTANTIATE_TEST_SUITE_P(
    Layers, RangeOfLayersTest,
    testing::Values(LiveRangeCase{"nothing", LivePlotOf({}), {-0.05, 1.05, -0.05, 1.05}},
                    LiveRangeCase{"a_line", LivePlotOf({LineLayer({0, 10}, {1, 3})}), {-0.5, 10.5, 0.9, 3.1}},
                    // Bars rise from 0: no room below it; y over [0, 0.4] gives 0.42 above.
                    LiveRangeCase{"bars_from_zero", LivePlotOf({BarsLayer({0.5, 1.5, 2.5}, {0.4, 0.1})}), {0.4, 2.6, 0, 0.42}},
                    // The band's edges count, its y does not.
                    LiveRangeCase{"a_band", LivePlotOf({BandLayer({0, 10}, {-1, 0}, {2, 5})}), {-0.5, 10.5, -1.3, 5.3}},
                    // On the log scale: whole decades around 0.002 .. 0.5.
                    LiveRangeCase{"log_decades", LivePlotOf({LineLayer({1, 2}, {0.5, 0.002})}, true), {0.95, 2.05, -3, 0}},
                    // A value <= 0 is left out of the log scale.
                    LiveRangeCase{"log_leaves_zero_out", LivePlotOf({LineLayer({1, 2, 3}, {0, 0.05, 0.2})}, true),
                              {0.9, 3.1, -2, 0}},
                    LiveRangeCase{"x_given", WithXRange(LivePlotOf({LineLayer({0, 10}, {1, 3})}), 1.5, 7.5), {1.5, 7.5, 0.9, 3.1}}),
    CaseName());

struct LiveLegendCase {
    std::string name;
    LivePlot plot;
    LegendCorner corner;
    double yMax;  // of the range once the legend is placed
};

class PlaceLegendTest : public testing::TestWithParam<LiveLegendCase> {};

// A legend a quarter of the box wide and high, over the box [0, 1] x [0, 1].
TEST_P(PlaceLegendTest, StandsWhereItHidesNothing) {
    const LiveRange box{0, 1, 0, 1};
    const LegendPlace place = PlaceLegend(GetParam().plot, box, 0.25, 0.25);
    EXPECT_EQ(place.corner, GetParam().corner);
    EXPECT_DOUBLE_EQ(place.range.yMax, GetParam().yMax);
    EXPECT_DOUBLE_EQ(place.range.yMin, 0);
}

LivePlot Capped(LivePlot plot, double yMost) {
    plot.yMost = yMost;
    return plot;
}

// A frame of four lines along the box's edges covers every corner.
const LivePlot frameOfLines = LivePlotOf({LineLayer({0, 1, 1, 0, 0}, {0.01, 0.01, 0.99, 0.99, 0.01})});

INSTANTIATE_TEST_SUITE_P(
    Data, PlaceLegendTest,
    testing::Values(LiveLegendCase{"empty_top_right", LivePlotOf({}), LegendCorner::TopRight, 1},
                    // A curve that rises to the top right leaves the top left free.
                    LiveLegendCase{"rising_curve", LivePlotOf({LineLayer({0, 1}, {0.1, 0.95})}), LegendCorner::TopLeft, 1},
                    // A falling one, the top right.
                    LiveLegendCase{"falling_curve", LivePlotOf({LineLayer({0, 1}, {0.95, 0.1})}), LegendCorner::TopRight, 1},
                    // Tall bars on the left and right, none in the middle below: the
                    // bottom is covered, so is the top right: the top left is not.
                    LiveLegendCase{"bars_right", LivePlotOf({BarsLayer({0.75, 1}, {0.95})}), LegendCorner::TopLeft, 1},
                    // Every corner covered: the range is raised by a quarter, 1 / (1 - 0.25).
                    LiveLegendCase{"all_covered", frameOfLines, LegendCorner::TopRight, 4.0 / 3.0},
                    // ... up to the plot's highest allowed value at most.
                    LiveLegendCase{"all_covered_capped", Capped(frameOfLines, 1.1), LegendCorner::TopRight, 1.1}),
    CaseName());

TEST(OutlineOfBins, RisesAlongEachBinAndFallsToZeroAtTheEnds) {
    const StepPoints p = OutlineOfBins({0.5, 2.5, 4.5}, {0.3, 0.1});
    EXPECT_EQ(p.x, (std::vector<double>{0.5, 0.5, 2.5, 2.5, 4.5, 4.5}));
    EXPECT_EQ(p.y, (std::vector<double>{0, 0.3, 0.3, 0.1, 0.1, 0}));
    EXPECT_TRUE(OutlineOfBins({0.5, 2.5}, {}).x.empty()) << "edges that do not fit the heights";
}

TEST(BandOfBins, IsFlatAcrossEachBin) {
    const StepBand b = BandOfBins({0.5, 2.5, 4.5}, {0.1, 0.0}, {0.3, 0.2});
    EXPECT_EQ(b.x, (std::vector<double>{0.5, 2.5, 2.5, 4.5}));
    EXPECT_EQ(b.low, (std::vector<double>{0.1, 0.1, 0.0, 0.0}));
    EXPECT_EQ(b.high, (std::vector<double>{0.3, 0.3, 0.2, 0.2}));
}

struct BadLiveLayer {
    std::string name;
    LiveLayer layer;
};

class CheckLayerTest : public testing::TestWithParam<BadLiveLayer> {};

TEST_P(CheckLayerTest, RefusesLengthsThatDoNotFitTheMark) {
    EXPECT_THROW(CheckLayer(GetParam().layer), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(Marks, CheckLayerTest,
                         testing::Values(BadLiveLayer{"line", LineLayer({1, 2, 3}, {1, 2})},
                                         BadLiveLayer{"bars_without_their_edges", BarsLayer({1, 2}, {1, 2})},
                                         BadLiveLayer{"edges_without_bars", BarsLayer({1, 2, 3}, {})},
                                         BadLiveLayer{"band", BandLayer({1, 2}, {0, 0}, {1})}),
                         CaseName());

TEST(CheckLayer, TakesLayersThatFit) {
    EXPECT_NO_THROW(CheckLayer(LineLayer({1, 2}, {1, 2})));
    EXPECT_NO_THROW(CheckLayer(BarsLayer({1, 2, 3}, {1, 2})));
    EXPECT_NO_THROW(CheckLayer(BarsLayer({}, {})));
    EXPECT_NO_THROW(CheckLayer(BandLayer({1, 2}, {0, 0}, {1, 1})));
}

}  // namespace
