// What the live plots show, from what the view has seen of its replica: the
// distribution over the chains the model's law describes, in bins that suit
// the replica's count, with the law as the model gives it and the other
// replicas in the same bins, and the time curve of the figure a key chose.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lab/watch/LivePlots.hpp"
#include "tests/lab/support/TestModel.hpp"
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

const LiveLayer* LayerOf(const LivePlot& plot, LiveRole role) {
    for (const LiveLayer& layer : plot.layers)
        if (layer.role == role) return &layer;
    return nullptr;
}

// Three waiting initiators, two chains of 2 beads, one of 3, one of 4.
ReplicaSnapshot FourChains() {
    ReplicaSnapshot latest;
    latest.pass = 30;
    latest.figures = {0.2, 1.1};
    latest.lengthCounts = {0, 3, 2, 1, 1};
    return latest;
}

struct SeenReplica {
    LabModel model = StartedChainsModel();
    LabSettings settings;
    WellMixedEnsemble none{model, settings};
    ReplicaSnapshot latest = FourChains();
    std::vector<Sample> series{Sample{30, latest.figures}};
    OtherReplicas others{model, settings, 0};

    LivePlot Plot(const LiveChoices& choices = {}) {
        return DistributionPlot({model, settings, none, series, latest, &others, 0}, choices, 18);
    }
};

TEST(DistributionPlot, BarsTheLawsChainsAndDrawsTheLawAsTheModelGivesIt) {
    SeenReplica seen;
    const LivePlot plot = seen.Plot();
    // 4 chains: 2 x 4^(1/3) = 3.2, 3 bins over lengths 2 .. 4, one each.
    const LiveLayer* bars = LayerOf(plot, LiveRole::Replica);
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->mark, LiveMark::Bars);
    EXPECT_EQ(bars->x, (std::vector<double>{1.5, 2.5, 3.5, 4.5}));
    EXPECT_EQ(bars->y, (std::vector<double>{0.5, 0.25, 0.25}));
    EXPECT_EQ(bars->label, "replica 1, 4 started chains");
    const LiveLayer* law = LayerOf(plot, LiveRole::Law);
    ASSERT_NE(law, nullptr);
    EXPECT_EQ(law->x, (std::vector<double>{2, 3, 4}));
    EXPECT_EQ(law->y, (std::vector<double>{0.6, 0.3, 0.1}));
    EXPECT_EQ(LayerOf(plot, LiveRole::WellMixed), nullptr) << "no well-mixed model, no band";
    EXPECT_EQ(LayerOf(plot, LiveRole::OtherReplicas), nullptr) << "no other replica read yet";
    EXPECT_DOUBLE_EQ(plot.xMin, 1.5);
    EXPECT_DOUBLE_EQ(plot.xMax, 4.5);
    EXPECT_EQ(plot.yLabel, "number fraction");
    EXPECT_FALSE(plot.logY);
}

TEST(DistributionPlot, DrawsNeitherBarsNorLawBeforeAnyChainHasStarted) {
    SeenReplica seen;
    seen.latest.lengthCounts = {0, 5};  // five waiting initiators
    const LivePlot plot = seen.Plot();
    EXPECT_EQ(LayerOf(plot, LiveRole::Replica), nullptr);
    EXPECT_EQ(LayerOf(plot, LiveRole::Law), nullptr);
}

TEST(DistributionPlot, PutsTheOtherReplicasInTheSameBinsAndLetsThemNotWidenTheAxis) {
    SeenReplica seen;
    // Pooled: two chains of 2 and two of 40, beyond what the replica and the
    // law reach.
    seen.others.pooledCounts = std::vector<long>(41, 0);
    seen.others.pooledCounts[2] = 2;
    seen.others.pooledCounts[40] = 2;
    seen.others.count = 3;
    const LivePlot plot = seen.Plot();
    const LiveLayer* outline = LayerOf(plot, LiveRole::OtherReplicas);
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->label, "3 other replicas, at the end");
    // Half of their chains in the bin of length 2, none in 3 or 4.
    EXPECT_EQ(outline->x, (std::vector<double>{1.5, 1.5, 2.5, 2.5, 3.5, 3.5, 4.5, 4.5}));
    EXPECT_EQ(outline->y, (std::vector<double>{0, 0.5, 0.5, 0, 0, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(plot.xMax, 4.5) << "the axis is the replica's and the law's";
}

TEST(DistributionPlot, WidensItsBinsForManyLengths) {
    SeenReplica seen;
    seen.model.TheoryNumberFractions = nullptr;  // no law
    // Five chains of lengths 2, 10, 20, 30 and 40: 3 bins of 13 lengths.
    seen.latest.lengthCounts = std::vector<long>(41, 0);
    for (int x : {2, 10, 20, 30, 40}) seen.latest.lengthCounts[static_cast<std::size_t>(x)] = 1;
    const LivePlot plot = seen.Plot();
    const LiveLayer* bars = LayerOf(plot, LiveRole::Replica);
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->x, (std::vector<double>{1.5, 14.5, 27.5, 40.5}));
    // Two, one and two of the five chains, each bin 13 lengths wide.
    EXPECT_EQ(bars->y, (std::vector<double>{0.4 / 13, 0.2 / 13, 0.4 / 13}));
    EXPECT_EQ(plot.yLabel, "number fraction per length");
}

TEST(DistributionPlot, ShowsTheCumulativeWeightFractionOnItsKey) {
    SeenReplica seen;
    LiveChoices choices;
    choices.cumulative = true;
    const LivePlot plot = seen.Plot(choices);
    // 2 + 2 + 3 + 4 = 11 beads in started chains.
    const LiveLayer* replica = LayerOf(plot, LiveRole::Replica);
    ASSERT_NE(replica, nullptr);
    EXPECT_EQ(replica->mark, LiveMark::Line);
    EXPECT_EQ(replica->x, (std::vector<double>{2, 3, 4}));
    EXPECT_EQ(replica->y, (std::vector<double>{4.0 / 11, 7.0 / 11, 1}));
    // The law's: 1.2, 0.9 and 0.4 beads per chain, 2.5 in all.
    const LiveLayer* law = LayerOf(plot, LiveRole::Law);
    ASSERT_NE(law, nullptr);
    const std::vector<double> expected = {1.2 / 2.5, 2.1 / 2.5, 1};
    ASSERT_EQ(law->y.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(law->y[i], expected[i], 1e-12) << i;
    EXPECT_EQ(plot.yLabel, "cumulative weight fraction");
    EXPECT_DOUBLE_EQ(plot.yMin, 0);
}

TEST(DistributionPlot, TakesTheLogScaleOnItsKey) {
    SeenReplica seen;
    LiveChoices choices;
    choices.logY = true;
    EXPECT_TRUE(seen.Plot(choices).logY);
    EXPECT_DOUBLE_EQ(seen.Plot(choices).yMost, 0) << "a fraction is at most 1, 10^0";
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
    const LivePlot plot = TimeCurvePlot(model, none, series, 0, GetParam().curve, 18);
    ASSERT_EQ(plot.layers.size(), 1u) << "no well-mixed model, no band";
    const LiveLayer& replica = plot.layers[0];
    EXPECT_EQ(replica.role, LiveRole::Replica);
    EXPECT_EQ(replica.y, GetParam().y);
    if (!replica.y.empty()) {
        EXPECT_EQ(replica.x, (std::vector<double>{0, 2, 4}));
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, TimeCurve,
                         testing::Values(CurveCase{"key_1_conversion", 0, {0.1, 0.3, 0.5}},
                                         CurveCase{"key_2_xn_not_measured", 1, {}},
                                         CurveCase{"key_3_pdi", 2, {1.0, 1.2, 1.5}},
                                         CurveCase{"beyond_the_keys_the_last", 7, {1.0, 1.2, 1.5}}),
                         CaseName());

}  // namespace
