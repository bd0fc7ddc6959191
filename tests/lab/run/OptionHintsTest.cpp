/*
 * Checks the hints given for a mistyped or misplaced name: the edit distance between two words,
 * the known name nearest to a word, and the program that has an option the asking one lacks.
 * NearestName answers with an empty string when no name is close enough or when several fit
 * equally well as completions. OtherProgramWith likewise leaves the program name empty when it has
 * nothing to suggest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lab/run/OptionHints.hpp"
#include "tests/support/CaseName.hpp"

namespace {

struct EditDistanceCase {
    std::string name;
    std::string a;
    std::string b;
    std::size_t distance;
};

class EditDistanceOf : public testing::TestWithParam<EditDistanceCase> {};

// Counted by hand: kitten -> sitten -> sittin -> sitting.
TEST_P(EditDistanceOf, CountsInsertionsDeletionsAndSubstitutions) {
    const EditDistanceCase& c = GetParam();
    EXPECT_EQ(EditDistance(c.a, c.b), c.distance);
    // The distance is the same both ways, since an insertion read backwards is a deletion. The
    // swap also puts the empty word on either side.
    EXPECT_EQ(EditDistance(c.b, c.a), c.distance);
}

// Two neighbouring letters in the wrong order count as two edits, as in mrege and merge. From flaw
// to lawn it is also two: drop the f, add an n.
INSTANTIATE_TEST_SUITE_P(Cases, EditDistanceOf,
                         testing::Values(EditDistanceCase{"BothEmpty", "", "", 0}, EditDistanceCase{"OneEmpty", "", "abc", 3},
                                         EditDistanceCase{"Same", "seed", "seed", 0},
                                         EditDistanceCase{"OneAdded", "initiator", "initiators", 1},
                                         EditDistanceCase{"TwoSwapped", "mrege", "merge", 2},
                                         EditDistanceCase{"Kitten", "kitten", "sitting", 3},
                                         EditDistanceCase{"Flaw", "flaw", "lawn", 2}),
                         CaseName());

struct NearestNameCase {
    std::string name;
    std::string word;
    std::string nearest;  // empty: none
};

const std::vector<std::string> runOptionsForHints = {"--beads",  "--box",        "--energy",     "--seed",
                                                     "--initiators", "--well-mixed", "--well-mixed-k", "--jobs"};

class NearestNameOf : public testing::TestWithParam<NearestNameCase> {};

TEST_P(NearestNameOf, IsTheOptionMeantOrNone) {
    EXPECT_EQ(NearestName(GetParam().word, runOptionsForHints), GetParam().nearest);
}

// How far a word may be off depends on the word: two edits are allowed for mrege further down,
// while --x, two insertions away from --box, gets no hint. A beginning counts however much is left
// out, as --init for --initiators, but only if a single name has it: --well begins two names here,
// and a bare -- begins all of them.
INSTANTIATE_TEST_SUITE_P(Cases, NearestNameOf,
                         testing::Values(NearestNameCase{"OneLetterShort", "--initiator", "--initiators"},
                                         NearestNameCase{"OneLetterLong", "--seeds", "--seed"},
                                         NearestNameCase{"OneDash", "-beads", "--beads"},
                                         NearestNameCase{"TwoLetters", "--enrgy", "--energy"},
                                         NearestNameCase{"ShortWordOneLetter", "--jbs", "--jobs"},
                                         NearestNameCase{"ThreeLetters", "--bex", "--box"},
                                         NearestNameCase{"BeginsOne", "--init", "--initiators"},
                                         NearestNameCase{"BeginsSeveral", "--well", ""},
                                         NearestNameCase{"ShortWordFar", "--x", ""},
                                         NearestNameCase{"FarAway", "--termination", ""},
                                         NearestNameCase{"DashesOnly", "--", ""}),
                         CaseName());

TEST(NearestCommand, IsFoundAmongTheCommands) {
    EXPECT_EQ(NearestName("mrege", {"merge", "compare"}), "merge");
    EXPECT_EQ(NearestName("compar", {"merge", "compare"}), "compare");
    EXPECT_EQ(NearestName("run", {"merge", "compare"}), "");
}

TEST(OtherProgram, IsNamedForAnOptionOfTheOtherModelOnly) {
    const OtherProgram chain = OtherProgramWith("step_growth_lab", "--termination");
    EXPECT_EQ(chain.program, "chain_growth_lab");
    EXPECT_EQ(chain.model, "chain growth");
    for (const char* option : {"--initiators", "--angles", "--max-angle"})
        EXPECT_EQ(OtherProgramWith("step_growth_lab", option).program, "chain_growth_lab") << option;
    EXPECT_EQ(OtherProgramWith("chain_growth_lab", "--unbonding").program, "step_growth_lab");
    // No hint is due for an option the asking program has itself, nor for one that neither program
    // knows, such as --bogus.
    EXPECT_EQ(OtherProgramWith("chain_growth_lab", "--termination").program, "");
    EXPECT_EQ(OtherProgramWith("step_growth_lab", "--unbonding").program, "");
    EXPECT_EQ(OtherProgramWith("step_growth_lab", "--bogus").program, "");
}

}  // namespace
