// The address's seed: a whole number from 0 to 2^64 - 1, or a refusal that
// names it, and the page runs unseeded.
#include <string>

#include "tests/support/CaseName.hpp"
#include "web/PageSeed.hpp"

namespace {

// `seed` is compared only when `seeded` is true; the refused rows just fill it with 0.
class SeedCase {
public:
    std::string name;
    std::string text;
    bool seeded;
    std::uint64_t seed;
};

class SeedText : public testing::TestWithParam<SeedCase> {};

TEST_P(SeedText, IsTakenOrRefused) {
    const SeedCase& c = GetParam();
    // The first argument says that a seed was given, so even the empty text counts as a bad seed
    // and not as none.
    const SeedRequest request = ReadSeed(true, c.text);
    EXPECT_EQ(request.seeded, c.seeded);
    if (c.seeded) {
        EXPECT_EQ(request.seed, c.seed);
        EXPECT_EQ(request.problem, "");
    } else {
        // The upper bound in the message is 2^64 - 1, the largest value a std::uint64_t holds.
        EXPECT_NE(request.problem.find("is not a whole number from 0 to 18446744073709551615"), std::string::npos)
            << request.problem;
        EXPECT_NE(request.problem.find("unseeded"), std::string::npos) << request.problem;
    }
}

// The rows sit on both sides of each rule: 2^64 - 1 is taken, while one more is refused rather
// than wrapping round to 0. "0010" is read as decimal 10, not octal 8, and signs, blanks and
// trailing letters are refused instead of being skipped.
INSTANTIATE_TEST_SUITE_P(
    Page, SeedText,
    testing::Values(SeedCase{"zero", "0", true, 0}, SeedCase{"one", "1", true, 1},
                    SeedCase{"above_32_bits", "4294967296", true, 4294967296ull},
                    SeedCase{"largest", "18446744073709551615", true, 18446744073709551615ull},
                    SeedCase{"leading_zeros_decimal", "0010", true, 10},
                    SeedCase{"one_past_largest", "18446744073709551616", false, 0},
                    SeedCase{"far_too_large", "99999999999999999999999", false, 0},
                    SeedCase{"empty", "", false, 0}, SeedCase{"letters", "abc", false, 0},
                    SeedCase{"negative", "-1", false, 0}, SeedCase{"plus_sign", "+5", false, 0},
                    SeedCase{"fraction", "1.5", false, 0}, SeedCase{"exponent", "1e3", false, 0},
                    SeedCase{"hexadecimal", "0x10", false, 0}, SeedCase{"leading_blank", " 7", false, 0},
                    SeedCase{"trailing_blank", "7 ", false, 0}, SeedCase{"digits_then_letters", "12ab", false, 0},
                    SeedCase{"arabic_indic_digit", "\xd9\xa3", false, 0}),
    CaseName());

// With the flag false, the same empty text that is refused above gives no problem message.
TEST(SeedText, NoSeedGivenIsNoRefusal) {
    const SeedRequest request = ReadSeed(false, "");
    EXPECT_FALSE(request.seeded);
    EXPECT_EQ(request.problem, "");
}

TEST(SeedText, TheRefusalShowsALongOrStrangeTextShortened) {
    // 500 digits, a line break and markup: the message must stay under 160 characters and on one
    // line.
    const std::string refused = ReadSeed(true, std::string(500, '9') + "\n<b>").problem;
    EXPECT_LT(refused.size(), 160u);
    EXPECT_EQ(refused.find('\n'), std::string::npos);
    // The line break is shown as a question mark inside the quoted text.
    EXPECT_NE(ReadSeed(true, "a\nb").problem.find("\"a?b\""), std::string::npos);
}

}  // namespace
