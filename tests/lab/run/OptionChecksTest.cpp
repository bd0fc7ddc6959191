/*
 * Puts the option checks through a fresh CLI11 parser, one text at a time, to see what they
 * accept, what they hand on and how they word a refusal. A text meets the check first; if it
 * passes, the parser converts the result into the bound variable, and if not, the parser throws an
 * error whose message the tests compare. The quoting helper alone is also called without a parser.
 * Argument vectors are written back to front, value before option name, because CLI11's vector
 * overload of parse reads from the end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "lab/run/OptionChecks.hpp"
#include "tests/support/CaseName.hpp"

namespace {

// One option read through the parser as the lab's programs read theirs: the
// check on its text, then the parser's own conversion of what the check
// hands on. `value` is what the option holds after a text is accepted,
// `refusal` a part of the message when it is not.
struct WholeTextCase {
    std::string name;
    std::string text;
    bool accepted;
    long long value;  // when accepted
};

// "--n" takes a whole number from -5 to 1000.
std::string ReadSigned(const std::string& text, long long& value) {
    CLI::App app;
    // The last argument is the sample value a refusal quotes after "such as", so it has to agree
    // with the text the test below searches for.
    app.add_option("--n", value)->transform(WholeNumberFrom(-5, 1000, "30"));
    try {
        app.parse(std::vector<std::string>{text, "--n"});
    } catch (const CLI::ParseError& error) {
        return error.what();
    }
    // An empty string stands for an accepted text, so callers can compare results without handling
    // exceptions themselves.
    return "";
}

class DecimalOf : public testing::TestWithParam<WholeTextCase> {};

// The parser alone reads "010" as 8 and "0x10" as 16: a whole number is read
// in decimal, or refused.
TEST_P(DecimalOf, IsReadInDecimalOrRefused) {
    const WholeTextCase& c = GetParam();
    // -99 lies outside -5 to 1000, so an accepted case cannot pass on a value the parse never
    // wrote.
    long long value = -99;
    const std::string error = ReadSigned(c.text, value);
    if (c.accepted) {
        EXPECT_EQ(error, "");
        EXPECT_EQ(value, c.value);
    } else {
        EXPECT_NE(error.find("is not a whole number from -5 to 1000, such as 30"), std::string::npos) << error;
    }
}

// Both ends are taken and their neighbours refused: 1000 but not 1001, -5 (written -05) but not
// -6. The 20-digit text is past the range of long long and has to be refused, not wrapped or cut
// to the nearest limit.
INSTANTIATE_TEST_SUITE_P(Cases, DecimalOf,
                         testing::Values(WholeTextCase{"Plain", "300", true, 300},
                                         WholeTextCase{"LeadingZeros", "00300", true, 300},
                                         WholeTextCase{"OctalLooking", "010", true, 10},
                                         WholeTextCase{"Zero", "0", true, 0},
                                         WholeTextCase{"Zeros", "000", true, 0},
                                         WholeTextCase{"NegativeWithZero", "-05", true, -5},
                                         WholeTextCase{"Highest", "1000", true, 1000},
                                         WholeTextCase{"Hexadecimal", "0x10", false, 0},
                                         WholeTextCase{"LeadingBlank", " 5", false, 0},
                                         WholeTextCase{"TrailingBlank", "5 ", false, 0},
                                         WholeTextCase{"PlusSign", "+5", false, 0},
                                         WholeTextCase{"Fraction", "5.0", false, 0},
                                         WholeTextCase{"Exponent", "1e3", false, 0},
                                         WholeTextCase{"AboveTheRange", "1001", false, 0},
                                         WholeTextCase{"BelowTheRange", "-6", false, 0},
                                         WholeTextCase{"BeyondAnyWholeNumber", "99999999999999999999", false, 0},
                                         WholeTextCase{"Empty", "", false, 0},
                                         WholeTextCase{"DashAlone", "-", false, 0}),
                         CaseName());

TEST(UnsignedDecimal, TakesTheWholeRangeInDecimal) {
    const std::uint64_t highest = std::numeric_limits<std::uint64_t>::max();
    const auto read = [highest](const std::string& text, std::uint64_t& value) -> std::string {
        CLI::App app;
        app.add_option("--seed", value)->transform(UnsignedWholeNumberUpTo(highest, "7"));
        try {
            app.parse(std::vector<std::string>{text, "--seed"});
        } catch (const CLI::ParseError& error) {
            return error.what();
        }
        return "";
    };
    std::uint64_t value = 0;
    EXPECT_EQ(read("010", value), "");
    EXPECT_EQ(value, 10u);
    EXPECT_EQ(read("18446744073709551615", value), "");
    EXPECT_EQ(value, highest);
    // Wrapped to 2^64 - 1 by the parser's own conversion.
    EXPECT_EQ(read("-1", value), "--seed: '-1' is not a whole number from 0 to 18446744073709551615, such as 7");
    // This is 2^64, one more than the type holds. Arithmetic in 64 bits that did not watch for
    // overflow would arrive at 0, which is in the range.
    EXPECT_NE(read("18446744073709551616", value).find("is not a whole number"), std::string::npos);
    EXPECT_NE(read("0x10", value).find("'0x10' is not a whole number"), std::string::npos);
}

struct BoxTextCase {
    std::string name;
    std::string text;
    bool accepted;
};

class NumberAboveZeroOf : public testing::TestWithParam<BoxTextCase> {};

// "--box" takes a number above 0, or the word "scaled" (handed on as 0).
TEST_P(NumberAboveZeroOf, IsAFiniteNumberInItsRangeOrTheWord) {
    const BoxTextCase& c = GetParam();
    double value = -1;
    bool scaled = false;
    CLI::App app;
    // Each limit is followed by a flag for whether the limit itself belongs to the range: with
    // false after 0, the text 0 is refused. An infinite upper limit does not show in the message,
    // which says only "above 0".
    app.add_option("--box", value)
        ->transform(NumberInOrWord(0, false, std::numeric_limits<double>::infinity(), false, "80", "scaled", "0",
                                   scaled));
    std::string error;
    try {
        app.parse(std::vector<std::string>{c.text, "--box"});
    } catch (const CLI::ParseError& e) {
        error = e.what();
    }
    if (c.accepted) {
        EXPECT_EQ(error, "");
    } else {
        // Comparing the whole message also fixes that the value is echoed through QuotedValue, so
        // a text with a newline in it is still reported on one line.
        EXPECT_EQ(error, "--box: " + QuotedValue(c.text) + " is not a number above 0, such as 80, or scaled");
    }
}

// Several refused texts are ones that strtod would take: 0x1p3 is 8, " 5" is 5 once the blank is
// skipped, and inf and nan have values of their own. 50% is refused because the whole text must be
// a number, not just its beginning.
INSTANTIATE_TEST_SUITE_P(Cases, NumberAboveZeroOf,
                         testing::Values(BoxTextCase{"Whole", "60", true}, BoxTextCase{"Fraction", "0.5", true},
                                         BoxTextCase{"Exponent", "1e2", true}, BoxTextCase{"TheWord", "scaled", true},
                                         BoxTextCase{"Zero", "0", false}, BoxTextCase{"Negative", "-4", false},
                                         BoxTextCase{"Letters", "abc", false},
                                         // Too large for a double: once read as infinity.
                                         BoxTextCase{"BeyondADouble", "1e400", false},
                                         BoxTextCase{"Infinity", "inf", false}, BoxTextCase{"NotANumber", "nan", false},
                                         BoxTextCase{"Percent", "50%", false},
                                         BoxTextCase{"LeadingBlank", " 5", false},
                                         BoxTextCase{"HexadecimalFloat", "0x1p3", false},
                                         BoxTextCase{"WithANewline", "6\n0", false}),
                         CaseName());

TEST(NumberOrWord, TheWordStandsForItsNumberAndSaysSo) {
    double value = -1;
    bool off = false;
    CLI::App app;
    // -1 lies outside 0 to 1, so the number handed on for "off" cannot be mistaken for one that
    // was typed.
    app.add_option("--until-conversion", value)->transform(NumberInOrWord(0, true, 1, true, "0.5", "off", "-1", off));
    app.parse(std::vector<std::string>{"off", "--until-conversion"});
    EXPECT_TRUE(off);
    EXPECT_EQ(value, -1);
}

TEST(OneOfWords, NamesTheWordsItTakes) {
    std::string value;
    CLI::App app;
    app.add_option("--angles", value)->check(OneOfWords({"on", "off"}));
    EXPECT_THROW(app.parse(std::vector<std::string>{"maybe", "--angles"}), CLI::ValidationError);
    try {
        // Three words show how the list is joined: a comma between the first two and "or" before
        // the last.
        CLI::App again;
        again.add_option("--angles", value)->check(OneOfWords({"on", "off", "auto"}));
        again.parse(std::vector<std::string>{"maybe", "--angles"});
    } catch (const CLI::ValidationError& error) {
        EXPECT_STREQ(error.what(), "--angles: 'maybe' is not on, off or auto");
    }
}

struct QuotedTextCase {
    std::string name;
    std::string text;
    std::string shown;
};

class QuotedValueOf : public testing::TestWithParam<QuotedTextCase> {};

// A message is one line whatever the value it echoes.
TEST_P(QuotedValueOf, IsOneLineInQuotes) { EXPECT_EQ(QuotedValue(GetParam().text), GetParam().shown); }

// Newline, tab and carriage return are shown by their letter escapes, the other control characters
// as two hexadecimal digits. Bytes above 0x7f pass through unchanged, which keeps UTF-8 text
// readable. The text with \x01 is joined from two pieces because \x01b in one literal would be
// read as a single, longer escape.
INSTANTIATE_TEST_SUITE_P(Cases, QuotedValueOf,
                         testing::Values(QuotedTextCase{"Plain", "abc", "'abc'"}, QuotedTextCase{"Empty", "", "''"},
                                         QuotedTextCase{"Newline", "a\nb", "'a\\nb'"},
                                         QuotedTextCase{"Tab", "a\tb", "'a\\tb'"},
                                         QuotedTextCase{"CarriageReturn", "a\rb", "'a\\rb'"},
                                         QuotedTextCase{"OtherControl", std::string("a\x01") + "b", "'a\\x01b'"},
                                         QuotedTextCase{"Delete", "a\x7f", "'a\\x7f'"},
                                         QuotedTextCase{"Blank", " 5", "' 5'"},
                                         QuotedTextCase{"Unicode", "\xc3\xa9t\xc3\xa9", "'\xc3\xa9t\xc3\xa9'"}),
                         CaseName());

}  // namespace
