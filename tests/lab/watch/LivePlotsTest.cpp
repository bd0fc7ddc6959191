// What the live plots show, from what the view has seen of its replica: the
// distribution over the chains the model's law describes, with the law as
// the model gives it, and the time curve of the figure a key chose.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lab/watch/LivePlots.hpp"
#include "tests/lab/TestModel.hpp"
#include "tests/support/CaseName.hpp"

namespace {

// A model whose law counts started chains (2 beads or more) and gives the
// fractions 0.6, 0.3 and 0.1 to lengths 2, 3 and 4 whatever was measured.
LabModel StartedChainsModel() {
    LabModel model = TwoFigureModel(2);
    model.TheoryNumberFractions = [](const LabSettings&, const Aggregate&, int) {
        return std::vector<double>{0, 0, 0.6, 0.3, 0.1};
    };
    return model;
}

TEST(DistributionPlot, CountsTheLawsChainsAndDrawsTheLawAsTheModelGivesIt) {
    const LabModel model = StartedChainsModel();
    const LabSettings settings;
    const WellMixedEnsemble none(model, settings);
    ReplicaSnapshot latest;
    latest.pass = 30;
    latest.figures = {0.2, 1.1};
    // Three waiting initiators, two chains of 2 beads, one of 3, one of 4.
    latest.lengthCounts = {0, 3, 2, 1, 1};
    const LivePlot plot = DistributionPlot(model, none, settings, {Sample{30, latest.figures}}, latest);
    ASSERT_EQ(plot.points.size(), 2u);
    EXPECT_EQ(plot.points[0].x, (std::vector<double>{2, 3, 4}));
    EXPECT_EQ(plot.points[0].y, (std::vector<double>{0.5, 0.25, 0.25}));
    EXPECT_TRUE(plot.points[1].x.empty()) << "no well-mixed reactor, no well-mixed points";
    ASSERT_EQ(plot.laws.size(), 1u);
    EXPECT_EQ(plot.laws[0].x, (std::vector<double>{2, 3, 4}));
    EXPECT_EQ(plot.laws[0].y, (std::vector<double>{0.6, 0.3, 0.1}));
    EXPECT_TRUE(plot.logY);
}

TEST(DistributionPlot, DrawsNoLawBeforeAnyChainHasStarted) {
    const LabModel model = StartedChainsModel();
    const LabSettings settings;
    const WellMixedEnsemble none(model, settings);
    ReplicaSnapshot latest;
    latest.figures = {0.0, 1.0};
    latest.lengthCounts = {0, 5};  // five waiting initiators
    const LivePlot plot = DistributionPlot(model, none, settings, {Sample{0, latest.figures}}, latest);
    EXPECT_TRUE(plot.points[0].x.empty());
    EXPECT_TRUE(plot.laws[0].x.empty());
}

struct CurveCase {
    std::string name;
    int curve;
    std::vector<double> y;  // the replica's curve
};

class TimeCurve : public testing::TestWithParam<CurveCase> {};

TEST_P(TimeCurve, ShowsTheFigureTheKeyChose) {
    // The test model measures conversion and PDI, and no X_n.
    const LabModel model = TwoFigureModel();
    const WellMixedEnsemble none(model, LabSettings{});
    const std::vector<Sample> series = {{0, {0.1, 1.0}}, {2, {0.3, 1.2}}, {4, {0.5, 1.5}}};
    const LivePlot plot = TimeCurvePlot(model, none, series, GetParam().curve);
    ASSERT_EQ(plot.curves.size(), 2u);
    const PlotSeries& replica = plot.curves[1];
    EXPECT_EQ(replica.y, GetParam().y);
    if (!replica.y.empty()) {
        EXPECT_EQ(replica.x, (std::vector<double>{0, 2, 4}));
    }
    EXPECT_TRUE(plot.curves[0].x.empty()) << "no well-mixed reactor, no band";
}

INSTANTIATE_TEST_SUITE_P(Keys, TimeCurve,
                         testing::Values(CurveCase{"key_1_conversion", 0, {0.1, 0.3, 0.5}},
                                         CurveCase{"key_2_xn_not_measured", 1, {}},
                                         CurveCase{"key_3_pdi", 2, {1.0, 1.2, 1.5}},
                                         CurveCase{"beyond_the_keys_the_last", 7, {1.0, 1.2, 1.5}}),
                         CaseName());

}  // namespace
