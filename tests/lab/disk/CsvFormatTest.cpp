// CSV numbers and the run's short name: each value from a hand calculation
// (the shortest decimal that reads back) or a published hash vector.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "lab/disk/CsvFormat.hpp"
#include "lab/run_folder/RunId.hpp"
#include "tests/support/CaseName.hpp"

namespace {

struct NumberCase {
    std::string name;
    double value;
    std::string text;
};

class CsvNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(CsvNumberTest, ShortestTextThatReadsBack) {
    const NumberCase& c = GetParam();
    const std::string text = CsvNumber(c.value);
    EXPECT_EQ(text, c.text);
    if (!std::isnan(c.value)) {
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), c.value);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, CsvNumberTest,
    ::testing::Values(NumberCase{"Fraction", 0.025, "0.025"}, NumberCase{"Third", 1.0 / 3.0, "0.3333333333333333"},
                      NumberCase{"Whole", 300, "300"}, NumberCase{"Zero", 0, "0"},
                      NumberCase{"Negative", -1.5, "-1.5"}, NumberCase{"Tiny", 1e-300, "1e-300"},
                      // 0.1 + 0.2 is not 0.3: all 17 digits are needed to read it back.
                      NumberCase{"SumOfTenths", 0.1 + 0.2, "0.30000000000000004"},
                      NumberCase{"NotANumberIsEmpty", std::numeric_limits<double>::quiet_NaN(), ""}),
    CaseName());

// FNV-1a 64 of the compact JSON text: "1" and {"seed":7}, hashed by hand
// from the published offset basis and prime.
TEST(RunId, IsTheHashOfTheCompactIdentity) {
    EXPECT_EQ(RunId(nlohmann::json(1)), "af63ac4c86019afc");
    EXPECT_EQ(RunId(nlohmann::json{{"seed", 7}}), "0129f17ff61d2c21");
    EXPECT_NE(RunId(nlohmann::json{{"seed", 7}}), RunId(nlohmann::json{{"seed", 8}}));
}

}  // namespace
