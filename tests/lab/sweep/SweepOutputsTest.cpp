/*
 * Checks two things a sweep reports: the theory value that belongs beside a measured figure, and
 * the CSV table with one row per setting. Both are fed hand-made models, theory records and
 * aggregates, so no simulation runs. The CSV test keeps points, settings, aggregates and theories
 * as parallel lists, where one index means the same setting in all four. NaN stands for a value
 * that does not exist: the look-up returns it, and the CSV leaves its field empty.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "lab/run_folder/ReplicaFile.hpp"
#include "lab/run_folder/RunId.hpp"
#include "lab/sweep/SweepOutputs.hpp"
#include "tests/lab/support/TestModel.hpp"
#include "tests/support/CaseName.hpp"

namespace {

// Only the fields the sweep's files read.
LabModel ModelWithTheoryOf(int minLength, const char* population, std::vector<std::string> figures) {
    LabModel model{};
    model.programName = "test_lab";
    model.figureNames = std::move(figures);
    // The lambdas capture nothing, so both convert to the same function pointer type, which the
    // conditional operator needs. That is why minLength itself is not passed on: a value above 1
    // becomes 2.
    model.TheoryMinLength = minLength > 1 ? [](const LabSettings&) { return 2; } : [](const LabSettings&) { return 1; };
    model.theoryPopulation = population;
    model.SettingsJson = [](const LabSettings& s) {
        return nlohmann::json{{"unbonding", TestSettingsOf(s).unbonding}};
    };
    return model;
}

struct TheoryCase {
    std::string name;
    int minLength;
    std::string figure;
    nlohmann::json theory;
    double expected;  // NaN: no theory value
};

class SweepTheoryValue : public testing::TestWithParam<TheoryCase> {};

TEST_P(SweepTheoryValue, BelongsToTheFiguresOfTheLawsChains) {
    const TheoryCase& c = GetParam();
    // The population follows the length: a law that begins above length 1 is over the started
    // chains, otherwise over the molecules. The figure list stays empty, as the value is expected
    // from the figure's name and the theory.
    const LabModel model = ModelWithTheoryOf(c.minLength, c.minLength > 1 ? "started" : "molecules", {});
    const double value = TheoryValueOf(model, LabSettings{}, c.theory, c.figure);
    // NaN is unequal to itself, so EXPECT_EQ could not pass for a case without a theory value.
    if (std::isnan(c.expected)) {
        EXPECT_TRUE(std::isnan(value)) << value;
    } else {
        EXPECT_EQ(value, c.expected);
    }
}

const double noFigure = std::numeric_limits<double>::quiet_NaN();

// The law's numbers may lie at the top level or under "law", and both forms must be found. With a
// law over started chains, started_pdi is read from the law's plain "pdi", 1.55. "longest" gets no
// value although the record holds 9.0 under that name.
INSTANTIATE_TEST_SUITE_P(
    Cases, SweepTheoryValue,
    testing::Values(
        TheoryCase{"AllMoleculesTopLevel", 1, "pdi", {{"law", "Flory"}, {"pdi", 1.7}}, 1.7},
        TheoryCase{"AllMoleculesNested", 1, "xn", {{"distance", 0.1}, {"law", {{"name", "Flory"}, {"xn", 3.3}}}}, 3.3},
        // The summary's comparison: "figures" sorts before "law" and holds records, not numbers.
        TheoryCase{"SummaryComparison",
                   1,
                   "pdi",
                   {{"distance", {{"total_variation", 0.06}}},
                    {"figures", {{"pdi", {{"measured_mean", 1.62}, {"theory", 1.669}}}}},
                    {"law", {{"law", "Flory most-probable"}, {"pdi", 1.669}}}},
                   1.669},
        TheoryCase{"NoLaw", 1, "pdi", {{"law", nullptr}}, noFigure},
        TheoryCase{"NotALawsFigure", 1, "longest", {{"longest", 9.0}}, noFigure},
        TheoryCase{"StartedChains", 2, "started_pdi", {{"pdi", 1.55}}, 1.55},
        // Chain growth's all-chains PDI counts waiting initiators, which the law leaves out.
        TheoryCase{"AllChainsOfAStartedLaw", 2, "pdi", {{"pdi", 1.55}}, noFigure}),
    CaseName());

Aggregate AggregateOf(long replicas, long complete, std::vector<Estimate> finals) {
    Aggregate aggregate;
    aggregate.figureNames = {"conversion", "pdi"};
    aggregate.finalFigures = std::move(finals);
    aggregate.replicas = replicas;
    aggregate.completeReplicas = complete;
    // Derived from the two counts so that they cannot contradict it: 4 of 4 is complete, 2 of 3 is
    // not.
    aggregate.complete = replicas == complete;
    return aggregate;
}

TEST(SweepCsv, OneRowPerSettingWithEveryFiguresMeanErrorAndDistance) {
    const LabModel model = ModelWithTheoryOf(1, "molecules", {"conversion", "pdi"});
    SweepPlan plan;
    // Two energies times one unbonding value give two points, energy=10 first. The lists below
    // must follow that order.
    plan.points = SweepGrid({SweepAxis{"energy", {"10", "20"}}, SweepAxis{"unbonding", {"0"}}});
    plan.settings.assign(2, LabSettings{});
    // Gives the second setting an identity of its own, which the check on the ids confirms before
    // the rows are compared.
    plan.settings[1].energy = 20;
    // The finite figures and distances are sums of powers of two, such as 0.140625 = 9/64, so a
    // double holds them exactly and rounding cannot disturb the expected text.
    const std::vector<Aggregate> aggregates = {
        AggregateOf(4, 4, {Estimate{0.5, 0.25, 4}, Estimate{1.5, 0.125, 4}}),
        // A stopped setting, and a figure without a value (NaN: an empty field).
        AggregateOf(3, 2, {Estimate{0.75, 0.0625, 3}, Estimate{noFigure, noFigure, 0}}),
    };
    // The first setting has a law and a distance; the second noFigure.
    const std::vector<nlohmann::json> theories = {
        {{"law", {{"pdi", 1.5}}},
         {"distance",
          {{"kolmogorov", 0.0625},
           {"kolmogorov_95", 0.1875},
           {"kolmogorov_detectable", 0.140625},
           {"total_variation", 0.125},
           {"noise_95", 0.25},
           {"verdict", "within noise"}}}},
        {{"law", nullptr}, {"distance", nullptr}},
    };
    // Computed by the same functions, not typed in, so that a change in how ids are formed does
    // not break the expected table.
    const std::string ids[2] = {RunId(RunIdentity(model, plan.settings[0])), RunId(RunIdentity(model, plan.settings[1]))};
    EXPECT_NE(ids[0], ids[1]);
    // The column total_variation_95 takes the theory's noise_95, here 0.25. In the second row both
    // pdi columns and the six distance columns are empty, so nine commas stand between 0.0625 and
    // the id. With fewer, the id would slip into another column.
    EXPECT_EQ(SweepCsv(model, plan, aggregates, theories),
              "setting,energy,unbonding,replicas,replicas_complete,complete,conversion_mean,conversion_se,pdi_mean,"
              "pdi_se,kolmogorov,kolmogorov_95,kolmogorov_detectable,verdict,total_variation,total_variation_95,"
              "run_id\n"
              "energy=10_unbonding=0,10,0,4,4,true,0.5,0.25,1.5,0.125,0.0625,0.1875,0.140625,within noise,0.125,0.25," +
                  ids[0] +
                  "\n"
                  "energy=20_unbonding=0,20,0,3,2,false,0.75,0.0625,,,,,,,,," +
                  ids[1] + "\n");
}

}  // namespace
