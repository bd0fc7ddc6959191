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
    table.rows = {{"conversion", 0.25, 0.0125, {noValue, 0.3}, {}}, {"PDI", 1.23456, noValue, {1.3, noValue}, {}}};
    table.lines = {"within noise"};
    EXPECT_EQ(ResultTableText(table),
              "test_lab, 8 replicas\n"
              "   figure        box  +/- se  theory  well-mixed\n"
              "   conversion   0.25  0.0125       -         0.3\n"
              "   PDI         1.235       -     1.3           -\n"
              "  within noise\n");
}

// A reference with a standard error gets a column for it.
TEST(ResultTable, AReferenceWithErrorsGetsItsColumn) {
    ResultTable table;
    table.title = "t";
    table.referenceNames = {"well-mixed", "theory"};
    table.rows = {{"X_n", 67.9, 4.2, {218, 64}, {2.0, noValue}}};
    EXPECT_EQ(ResultTableText(table),
              "t\n"
              "   figure   box  +/- se  well-mixed  +/- se  theory\n"
              "   X_n     67.9     4.2         218       2      64\n");
}

bool HasLine(const ResultTable& table, const std::string& text) {
    for (const std::string& line : table.lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// The well-mixed record of a figure as the summary holds it.
nlohmann::json Record(double box, double boxSe, long replicas, double mixed, double mixedSe, double level) {
    return {{"box", {{"mean", box}, {"standard_error", boxSe}, {"count", replicas}}},
            {"well_mixed", {{"mean", mixed}, {"standard_error", mixedSe}, {"count", 160}}},
            {"gap_in_box_se", (box - mixed) / boxSe},
            {"gap_level_95", level}};
}

LabModel StepLikeModel() {
    LabModel model{};
    model.programName = "test_lab";
    model.figureNames = {"conversion", "xn", "pdi"};
    model.TheoryMinLength = [](const LabSettings&) { return 1; };
    model.theoryPopulation = "started";
    return model;
}

// The irreversible end, by hand: X_n 67.9 +/- 4.2 against 218 (69 % shorter,
// 35.7 standard errors); at equal conversion PDI 1.29 +/- 0.04 against 1.71
// (25 % narrower, 10.5); Flory fitted to the box gives 1.98: 17.25 standard
// errors beyond Student's 2.13 for 16 replicas, and the well-mixed 1.71 is
// itself far from it.
TEST(ResultTable, SentencesBesideTheWellMixedModelAndTheLaw) {
    Aggregate a;
    a.figureNames = {"conversion", "xn", "pdi"};
    a.finalFigures = {{0.985, 0.001, 16}, {67.9, 4.2, 16}, {1.29, 0.04, 16}};
    a.replicas = 16;
    a.completeReplicas = 16;
    a.complete = true;
    const nlohmann::json law = {{"law", {{"law", "Flory most-probable"}, {"xn", 67.9}, {"pdi", 1.98}}},
                                {"parameters_fitted_from_box", true}};
    nlohmann::json mixed;
    mixed["final"]["conversion"] = Record(0.985, 0.001, 16, 0.995, 0.0002, 2.4);
    mixed["final"]["xn"] = Record(67.9, 4.2, 16, 218, 2, 2.9);
    mixed["final"]["pdi"] = Record(1.29, 0.04, 16, 1.16, 0.02, 3.1);
    mixed["equal_conversion"] = {{"conversion", 0.985}, {"figures", {{"pdi", Record(1.29, 0.04, 16, 1.71, 0.03, 2.4)}}}};
    const ResultTable table = HeadlineTable(StepLikeModel(), LabSettings{}, a, law, &mixed);
    ASSERT_EQ(table.referenceNames.size(), 2u);
    EXPECT_EQ(table.referenceNames[0], "well-mixed");
    EXPECT_EQ(table.referenceNames[1], "theory: Flory most-probable (fitted to the box)");
    EXPECT_EQ(table.rows[2].references[0], 1.71);  // the PDI at equal conversion
    EXPECT_EQ(table.rows[2].referenceErrors[0], 0.03);
    EXPECT_TRUE(HasLine(table, "X_n: at the same pass the box's chains are shorter than a well-mixed reactor's by 68.9 % "
                               "(67.9 against 218), 35.7 standard errors, beyond the 95 % level of 2.9."));
    EXPECT_TRUE(HasLine(table, "X_n against the theory: none to report, the law was fitted to it."));
    EXPECT_TRUE(HasLine(table, "PDI: at the same conversion (0.985) the box's distribution is narrower than a "
                               "well-mixed reactor's by 24.6 % (1.29 against 1.71), 10.5 standard errors, beyond the "
                               "95 % level of 2.4."));
    EXPECT_TRUE(HasLine(table, "PDI against the theory, Flory most-probable fitted to the box's X_n: 1.29 against 1.98, "
                               "17.2 standard errors, beyond Student's 95 % level of 2.13 for 16 replicas. A "
                               "well-mixed reactor without space gives 1.71 (9 of its standard errors from the law): "
                               "the law is not reached without space either"));
    // Within noise, a sentence says what the comparison would have seen:
    // (2.4 + 0.8416) x 0.001 = 0.00324.
    mixed["final"]["conversion"] = Record(0.985, 0.001, 16, 0.986, 0.0002, 2.4);
    EXPECT_TRUE(HasLine(HeadlineTable(StepLikeModel(), LabSettings{}, a, law, &mixed),
                        "conversion: at the same pass the box and a well-mixed reactor agree within "
                        "noise (0.985 against 0.986), 1 standard errors against a 95 % level of 2.4; a difference of "
                        "0.00324 or more would show."));
}

// Every replica at full conversion: no spread to measure a gap in, said so.
TEST(ResultTable, NoSpreadIsSaidPlainly) {
    Aggregate a;
    a.figureNames = {"conversion", "xn", "pdi"};
    a.finalFigures = {{1, 0, 16}, {10, 0, 16}, {1.1, 0.01, 16}};
    a.replicas = 16;
    nlohmann::json mixed;
    mixed["final"]["conversion"] = {{"box", {{"mean", 1}, {"standard_error", 0}, {"count", 16}}},
                                    {"well_mixed", {{"mean", 1}, {"standard_error", 0}, {"count", 160}}},
                                    {"gap_in_box_se", nullptr},
                                    {"gap_level_95", 2.2}};
    const ResultTable table = HeadlineTable(StepLikeModel(), LabSettings{}, a, nlohmann::json(), &mixed);
    EXPECT_TRUE(HasLine(table, "conversion: at the same pass no spread over the box's replicas to measure a gap in (1 "
                               "against 1)."));
}

// Fewer than 8 replicas: one line says so, and no sentence gives a verdict.
TEST(ResultTable, FewReplicasNoSentences) {
    Aggregate a = Finals();
    a.replicas = 2;
    const ResultTable table = HeadlineTable(ChainLikeModel(1), LabSettings{}, a, theory);
    EXPECT_TRUE(HasLine(table, "no verdict from 2 box replicas: a verdict needs 8 or more (--replicas 8)"));
    EXPECT_FALSE(HasLine(table, "standard errors"));
}

}  // namespace
