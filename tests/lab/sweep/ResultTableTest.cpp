// The table at the end of a run: which figures it shows beside which
// theory values, and its text, aligned, with "-" where there is no value.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "lab/sweep/ResultTable.hpp"

namespace {

const double noValue = std::nan("");

LabModel ChainLikeModel(int minLength) {
    LabModel model{};
    model.programName = "test_lab";
    model.figureNames = {"conversion", "xn", "pdi", "started_xn", "started_pdi"};
    model.TheoryMinLength = minLength > 1 ? [](const LabSettings&) { return 2; } : [](const LabSettings&) { return 1; };
    model.theoryPopulation = "started";
    return model;
}

Aggregate Finals() {
    Aggregate a;
    a.figureNames = {"conversion", "xn", "pdi", "started_xn", "started_pdi"};
    a.finalFigures = {{0.25, 0.01, 8}, {2, 0.1, 8}, {1.5, 0.05, 8}, {3, 0.2, 8}, {1.25, 0.03, 8}};
    a.replicas = 8;
    a.completeReplicas = 8;
    a.complete = true;
    return a;
}

const nlohmann::json theory = {
    {"law", {{"law", "geometric from 2"}, {"xn", 3.0}, {"pdi", 1.3}}},
    {"distance", {{"total_variation", 0.0625}, {"noise_95", 0.125}, {"verdict", "within noise"}}}};

TEST(ResultTable, TheTheorysChainsBesideTheirLaw) {
    // With a theory over the started chains, their figures are the ones shown.
    const ResultTable table = HeadlineTable(ChainLikeModel(2), LabSettings{}, Finals(), theory);
    ASSERT_EQ(table.rows.size(), 3u);  // the model has no X_w
    EXPECT_EQ(table.rows[0].name, "conversion");
    EXPECT_TRUE(std::isnan(table.rows[0].references[0]));
    EXPECT_EQ(table.rows[1].name, "X_n, started chains");
    EXPECT_EQ(table.rows[1].value, 3);
    EXPECT_EQ(table.rows[1].references[0], 3.0);
    EXPECT_EQ(table.rows[2].value, 1.25);
    EXPECT_EQ(table.rows[2].references[0], 1.3);
    EXPECT_EQ(table.referenceNames[0], "theory: geometric from 2");
    // Over all chains, the plain figures.
    const ResultTable all = HeadlineTable(ChainLikeModel(1), LabSettings{}, Finals(), theory);
    EXPECT_EQ(all.rows[1].name, "X_n");
    EXPECT_EQ(all.rows[1].value, 2);
}

TEST(ResultTable, TextIsAlignedWithADashForNoValue) {
    ResultTable table;
    table.title = "test_lab, 8 replicas";
    table.referenceNames = {"theory", "well-mixed"};
    table.rows = {{"conversion", 0.25, 0.0125, {noValue, 0.3}}, {"PDI", 1.23456, noValue, {1.3, noValue}}};
    table.lines = {"within noise"};
    EXPECT_EQ(ResultTableText(table),
              "test_lab, 8 replicas\n"
              "   figure        box  +/- se  theory  well-mixed\n"
              "   conversion   0.25  0.0125       -         0.3\n"
              "   PDI         1.235       -     1.3           -\n"
              "  within noise\n");
}

}  // namespace
