// JSON text: the library's layout, with every double in its shortest form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "lab/disk/JsonText.hpp"
#include "tests/support/CaseName.hpp"

namespace {

struct JsonDoubleCase {
    std::string name;
    double value;
    std::string text;
};

class JsonDoubleText : public ::testing::TestWithParam<JsonDoubleCase> {};

TEST_P(JsonDoubleText, IsTheShortestThatReadsBack) {
    const JsonDoubleCase& c = GetParam();
    EXPECT_EQ(JsonText(nlohmann::json(c.value)), c.text);
    if (std::isfinite(c.value)) {
        EXPECT_EQ(ParseJson(c.text).get<double>(), c.value);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, JsonDoubleText,
    ::testing::Values(
        // The library's own printer writes 0.9122807000000001 for it.
        JsonDoubleCase{"OneDigitFewer", 0.9122807, "0.9122807"},
        JsonDoubleCase{"AlsoOneDigitFewer", 0.39240506, "0.39240506"},
        JsonDoubleCase{"Third", 1.0 / 3.0, "0.3333333333333333"},
        JsonDoubleCase{"SumOfTenths", 0.1 + 0.2, "0.30000000000000004"},
        // A whole double keeps its point, as the library writes it.
        JsonDoubleCase{"Whole", 50.0, "50.0"}, JsonDoubleCase{"Zero", 0.0, "0.0"},
        JsonDoubleCase{"NegativeZero", -0.0, "-0.0"}, JsonDoubleCase{"Tiny", 1e-300, "1e-300"},
        JsonDoubleCase{"Large", 1e21, "1e+21"},
        JsonDoubleCase{"NotANumberIsNull", std::numeric_limits<double>::quiet_NaN(), "null"},
        JsonDoubleCase{"InfinityIsNull", std::numeric_limits<double>::infinity(), "null"}),
    CaseName());

// Every other part of the text is the library's: its layout, compact and
// indented, its keys and strings with their escapes, its whole numbers.
TEST(JsonText, LaysOutAsTheLibraryDoes) {
    nlohmann::json value;
    value["name"] = "a \"quoted\"\n\xc3\xa9 name";
    value["count"] = 300;
    value["seed"] = std::numeric_limits<std::uint64_t>::max();
    value["negative"] = -7;
    value["flags"] = {true, false, nullptr};
    value["empty_list"] = nlohmann::json::array();
    value["empty_record"] = nlohmann::json::object();
    value["nested"] = {{"list", {1, 2, {{"deep", "x"}}}}, {"more", nlohmann::json::array({nlohmann::json::array()})}};
    for (const int indent : {-1, 0, 1, 2, 4}) EXPECT_EQ(JsonText(value, indent), value.dump(indent)) << indent;
    nlohmann::ordered_json ordered;
    ordered["z"] = 1;
    ordered["a"] = {{"y", "b"}};
    EXPECT_EQ(JsonText(ordered, 2), ordered.dump(2));
    EXPECT_EQ(JsonText(ordered), "{\"z\":1,\"a\":{\"y\":\"b\"}}");
}

TEST(JsonText, DoublesInsideRecordsAreShortest) {
    const nlohmann::json value = {{"box", 0.9122807}, {"list", {0.5, 0.39240506}}};
    EXPECT_EQ(JsonText(value), "{\"box\":0.9122807,\"list\":[0.5,0.39240506]}");
    EXPECT_EQ(JsonText(value, 1), "{\n \"box\": 0.9122807,\n \"list\": [\n  0.5,\n  0.39240506\n ]\n}");
}

// Any double comes back bit for bit: random bit patterns, fixed seed.
TEST(JsonText, EveryDoubleReadsBackExactly) {
    std::mt19937_64 bits(20261226);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t word = bits();
        double value = 0;
        std::memcpy(&value, &word, sizeof value);
        if (!std::isfinite(value)) continue;
        const double back = ParseJson(JsonText(nlohmann::json(value))).get<double>();
        ASSERT_EQ(std::memcmp(&back, &value, sizeof value), 0) << JsonText(nlohmann::json(value));
    }
}

}  // namespace
