/*
 * Checks how a command line is grouped into options with their words, and how named options are
 * taken out of it again. Both functions are given a model, and the number of words an option takes
 * follows from how it is declared, not from how the words look. The tests use a model that adds no
 * options, which leaves those shared by the lab's programs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lab/run/LabOptions.hpp"
#include "tests/lab/support/TestModel.hpp"
#include "tests/support/CaseName.hpp"

namespace {

// The test model, with no options of its own.
LabModel ModelWithoutOwnOptions() {
    LabModel model = TwoFigureModel();
    model.AddOptions = [](CLI::App&, LabSettings&) {};
    model.Validate = [](const LabSettings&) { return std::string(); };
    return model;
}

using Words = std::vector<std::string>;

struct WithoutCase {
    std::string name;
    Words args;
    Words names;
    Words kept;
};

class WithoutOptionsOf : public testing::TestWithParam<WithoutCase> {};

// What --resume keeps of a run.json's arguments when options are given again.
TEST_P(WithoutOptionsOf, DropsEachNamedOptionWithTheWordsItTakes) {
    const WithoutCase& c = GetParam();
    EXPECT_EQ(WithoutOptions(ModelWithoutOwnOptions(), c.args, c.names), c.kept);
}

// A list option takes several words, so dropping --sweep removes three and ends at --seed. An
// option given twice is dropped at both places, not just the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, WithoutOptionsOf,
    testing::Values(
        WithoutCase{"NoneNamed", {"--beads", "60", "--plots", "none"}, {}, {"--beads", "60", "--plots", "none"}},
        WithoutCase{"AValue", {"--beads", "60", "--plots", "none"}, {"--beads"}, {"--plots", "none"}},
        WithoutCase{"InOneWord", {"--beads=60", "--plots", "none"}, {"--beads"}, {"--plots", "none"}},
        // A value that looks like an option is still the value of one that takes one.
        WithoutCase{"ANegativeValue", {"--energy", "-5", "--seed", "2"}, {"--energy"}, {"--seed", "2"}},
        WithoutCase{"AFlag", {"--force", "--beads", "60"}, {"--force"}, {"--beads", "60"}},
        WithoutCase{"AListTakesEveryWordToTheNextOption",
                    {"--sweep", "energy=1,2", "beads=60,120", "--seed", "2"},
                    {"--sweep"},
                    {"--seed", "2"}},
        WithoutCase{"GivenTwice",
                    {"--sweep", "energy=1,2", "--seed", "2", "--sweep", "beads=60"},
                    {"--sweep"},
                    {"--seed", "2"}},
        WithoutCase{"OnlyWholeNames", {"--well-mixed", "off", "--well-mixed-k", "2"}, {"--well-mixed"},
                    {"--well-mixed-k", "2"}}),
    CaseName());

TEST(OptionsOf, GroupsEachOptionWithItsWords) {
    const std::vector<OptionWords> options =
        OptionsOf(ModelWithoutOwnOptions(), {"--beads", "60", "--resume", "--plot-figure", "pdi,xn", "--seed=3"});
    // Six words make four options, since --resume takes no value and --seed=3 is a single word.
    // The test has to stop here on another count, because the lines below index the vector.
    ASSERT_EQ(options.size(), 4u);
    EXPECT_EQ(options[0].name, "--beads");
    EXPECT_EQ(options[0].words, (Words{"--beads", "60"}));
    EXPECT_EQ(options[1].words, (Words{"--resume"}));
    EXPECT_EQ(options[2].words, (Words{"--plot-figure", "pdi,xn"}));
    // The name is cut at the equals sign but the word keeps its value, so WordsOf can give back
    // the command line unchanged.
    EXPECT_EQ(options[3].name, "--seed");
    EXPECT_EQ(options[3].words, (Words{"--seed=3"}));
    EXPECT_EQ(WordsOf(options), (Words{"--beads", "60", "--resume", "--plot-figure", "pdi,xn", "--seed=3"}));
}

}  // namespace
