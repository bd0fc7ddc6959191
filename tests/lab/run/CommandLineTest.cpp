/*
 * Checks what ParseCommandLine makes of a list of arguments: whether to run, the exit code, the
 * error line and the text for standard output. Two small CommandOptions classes serve as commands:
 * Add binds options to the object's own fields, and Check judges the values together. A test
 * builds a CommandTitle and a command, parses, and reads the outcome, along with the fields when
 * the arguments are accepted. Refusals are compared as whole lines, so any change of wording has
 * to be made here as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "lab/run/CommandLine.hpp"
#include "lab/run/OptionChecks.hpp"
#include "tests/support/CaseName.hpp"

namespace {

// A command of two options and a check of the two together.
class SmallCommand : public CommandOptions {
public:
    // The defaults are repeated as text in Add, where they are the examples given to
    // WholeNumberFrom; a refusal then ends in "such as 300". Change both together.
    int beads = 300;
    int initiators = 5;
    bool quiet = false;

    // CLI11 keeps references to these fields and writes the parsed values into them, so the
    // command must outlive the parse. transform, unlike check, may rewrite the typed text before
    // it is converted to int.
    void Add(CLI::App& app) override {
        app.add_option("--beads", beads, "beads")->transform(WholeNumberFrom(1, 1000, "300"));
        app.add_option("--initiators", initiators, "initiators")->transform(WholeNumberFrom(0, 1000, "5"));
        app.add_flag("--quiet", quiet, "no messages");
    }
    // An empty string accepts the values. Equal numbers pass, and an option not given counts with
    // its default: --beads 3 alone would be refused, since the 5 default initiators exceed 3.
    std::string Check() override { return initiators > beads ? "--initiators must not exceed --beads" : ""; }
};

// `command` is left unset, so messages begin with the program's name alone. The names in
// `commands` are those a mistyped word is matched against: "mrege" brings up merge.
CommandTitle SmallTitle() {
    CommandTitle title;
    title.program = "step_growth_lab";
    title.usage = "[OPTIONS]";
    title.description = "A small command.";
    title.footer = "The end of the help.";
    title.version = "step_growth_lab 1.2";
    title.commands = {"merge", "compare"};
    return title;
}

// `args` leaves out the program's name, and `error` has no newline at its end.
struct UsageLineCase {
    std::string name;
    std::vector<std::string> args;
    std::string error;  // the whole line on stderr
};

class UsageErrorOf : public testing::TestWithParam<UsageLineCase> {};

// Each refusal is one line, status 2, that says what is allowed.
TEST_P(UsageErrorOf, IsOneLineThatSaysWhatIsAllowed) {
    SmallCommand command;
    const ParseOutcome outcome = ParseCommandLine(SmallTitle(), command, GetParam().args);
    EXPECT_FALSE(outcome.run);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.error, GetParam().error);
    // A refusal must leave standard output empty, so that nothing reading it mistakes an error for
    // a result.
    EXPECT_EQ(outcome.output, "");
}

// A newline inside an argument is expected back as a backslash and an n, two characters, which
// keeps the refusal on one line. Where a misspelling is close to a known option the line suggests
// that option; --colour is close to none, so it points to --help instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, UsageErrorOf,
    testing::Values(
        // The parser's own words are "The following arguments were not
        // expected: 20 --initiator", in reverse.
        UsageLineCase{"UnknownOptionNearAnother",
                 {"--initiator", "20"},
                 "step_growth_lab: unknown option --initiator (did you mean --initiators?)"},
        UsageLineCase{"UnknownOptionInOneWord", {"--bead=20"}, "step_growth_lab: unknown option --bead (did you mean --beads?)"},
        UsageLineCase{"UnknownOptionAfterAValue",
                 {"--beads", "60", "--colour", "red"},
                 "step_growth_lab: unknown option --colour (step_growth_lab --help lists the options)"},
        UsageLineCase{"OptionOfTheOtherProgram",
                 {"--termination", "100"},
                 "step_growth_lab: unknown option --termination: an option of chain_growth_lab (chain growth), not of "
                 "step_growth_lab"},
        UsageLineCase{"CommandMistyped", {"mrege", "a", "--out", "b"}, "step_growth_lab: unknown command 'mrege' (did you mean merge?)"},
        UsageLineCase{"AWordOfNoOption",
                 {"20"},
                 "step_growth_lab: unexpected argument '20': a run takes options only (step_growth_lab --help lists "
                 "them), and the commands are merge and compare"},
        UsageLineCase{"ValueNotTaken",
                 {"--beads", "3x"},
                 "step_growth_lab: --beads: '3x' is not a whole number from 1 to 1000, such as 300"},
        UsageLineCase{"ValueWithANewline",
                 {"--beads", "3\n4"},
                 "step_growth_lab: --beads: '3\\n4' is not a whole number from 1 to 1000, such as 300"},
        UsageLineCase{"UnknownOptionWithANewline",
                 {"--be\nads"},
                 "step_growth_lab: unknown option --be\\nads (did you mean --beads?)"},
        UsageLineCase{"GivenTwice", {"--beads", "3", "--beads", "4"}, "step_growth_lab: --beads is given twice; give it once"},
        UsageLineCase{"NoValue", {"--beads"}, "step_growth_lab: --beads needs a value (step_growth_lab --help says what it takes)"},
        UsageLineCase{"TheCommandsCheck",
                 {"--beads", "10", "--initiators", "11"},
                 "step_growth_lab: --initiators must not exceed --beads"}),
    CaseName());

// Leading zeros do not make a number octal: 0060 is 60, not 48. The arguments also cover both ways
// of giving a value, as the next word and after an equals sign.
TEST(CommandLine, AcceptsWhatTheCommandTakes) {
    SmallCommand command;
    const ParseOutcome outcome =
        ParseCommandLine(SmallTitle(), command, {"--beads", "0060", "--initiators=007", "--quiet"});
    EXPECT_TRUE(outcome.run);
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(command.beads, 60);
    EXPECT_EQ(command.initiators, 7);
    EXPECT_TRUE(command.quiet);
}

// Asking for help or the version ends with status 0 and no run, even beside other valid options.
// The help must show the default 300, not the 60 given before --help.
TEST(CommandLine, HelpAndVersionGoToStandardOutput) {
    SmallCommand command;
    const ParseOutcome help = ParseCommandLine(SmallTitle(), command, {"--beads", "60", "--help"});
    EXPECT_FALSE(help.run);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.error, "");
    // Only parts of the help are looked for, so its layout can change freely; the version text is
    // compared whole, with its newline.
    for (const char* part : {"A small command.", "--beads INT=300", "--initiators INT=5", "--version",
                             "The end of the help."})
        EXPECT_NE(help.output.find(part), std::string::npos) << part << " in\n" << help.output;
    const ParseOutcome version = ParseCommandLine(SmallTitle(), command, {"--version"});
    EXPECT_FALSE(version.run);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, "step_growth_lab 1.2\n");
}

// With `command` set, both the start of the message and the help it points to name
// "step_growth_lab merge". `commands` is cleared because merge has no commands below it, and the
// line lists none.
TEST(CommandLine, AWordOfACommandNamesTheCommand) {
    CommandTitle title = SmallTitle();
    title.command = "merge";
    title.usage = "DIR... --out OUT";
    title.commands.clear();
    SmallCommand command;
    const ParseOutcome outcome = ParseCommandLine(title, command, {"extra"});
    EXPECT_EQ(outcome.error, "step_growth_lab merge: unexpected argument 'extra' (step_growth_lab merge --help says what it takes)");
}

// A command with a required option, as merge's --out.
class CommandWithRequired : public CommandOptions {
public:
    std::vector<std::string> dirs;
    std::string out;

    // DIR has no dashes, so CLI11 takes it as a positional argument, and the vector collects as
    // many folders as are given. required() asks for at least one.
    void Add(CLI::App& app) override {
        app.add_option("DIR", dirs, "folders")->required();
        app.add_option("--out", out, "the output")->required();
    }
    // There are no values to weigh against each other here; the parse itself enforces the required
    // options.
    std::string Check() override { return ""; }
};

// GoogleTest runs every TEST_P of a fixture with all the cases instantiated for it. These cases
// need their own fixture, or SmallCommand would be made to parse them too.
class RequiredUsageErrorOf : public testing::TestWithParam<UsageLineCase> {};

// A mistyped option leaves the option it meant missing: the line names the
// word typed, not the option missing because of it.
TEST_P(RequiredUsageErrorOf, NamesTheMistypedOptionFirst) {
    CommandTitle title = SmallTitle();
    title.command = "merge";
    title.usage = "DIR... --out OUT";
    title.commands.clear();
    CommandWithRequired command;
    const ParseOutcome outcome = ParseCommandLine(title, command, GetParam().args);
    EXPECT_FALSE(outcome.run);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.error, GetParam().error);
}

// "--outt=b" alone has three faults: an unknown option, no --out and no DIR. Only the first is to
// be reported. With no unknown option present, the line names what is missing and adds the usage
// text from the title.
INSTANTIATE_TEST_SUITE_P(
    Cases, RequiredUsageErrorOf,
    testing::Values(UsageLineCase{"MistypedRequiredOption",
                                  {"a", "--outt", "b"},
                                  "step_growth_lab merge: unknown option --outt (did you mean --out?)"},
                    UsageLineCase{"MistypedWithNoFolder",
                                  {"--outt=b"},
                                  "step_growth_lab merge: unknown option --outt (did you mean --out?)"},
                    UsageLineCase{"RequiredOptionMissing",
                                  {"a"},
                                  "step_growth_lab merge: --out is required (usage: step_growth_lab merge DIR... --out OUT)"},
                    UsageLineCase{"FolderMissing",
                                  {"--out", "b"},
                                  "step_growth_lab merge: DIR is required (usage: step_growth_lab merge DIR... --out OUT)"}),
    CaseName());

}  // namespace
