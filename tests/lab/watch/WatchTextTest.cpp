// The texts of the live view's bars: the settings that differ from the
// defaults, the settings line and the status line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "lab/watch/WatchText.hpp"
#include "tests/lab/support/TestModel.hpp"
#include "tests/support/CaseName.hpp"

namespace {

// Compares the texts of the live view's bars, character for character, with strings written out in
// full. The settings cases start from default LabSettings, change a few fields through With, and
// expect the changes back as a sorted list, the replicas excepted; the settings line then places
// such a list ahead of the seed. The status cases go through Shown, which holds the pass and the
// figures fixed, so that they differ in pace, state and other replicas alone. The four-space gaps
// between the parts belong to the expected text.
struct DifferenceCase {
    std::string name;
    LabSettings settings;
    std::vector<std::string> differences;
};

// Starts from the defaults, so a case names just the fields it changes. The parameter is a plain
// function pointer, to which a lambda converts only if it captures nothing: the values have to be
// written inside the lambda.
LabSettings With(void (*change)(LabSettings&)) {
    LabSettings s;
    change(s);
    return s;
}

class SettingsDifferencesTest : public testing::TestWithParam<DifferenceCase> {};

// The lists are compared as whole vectors, so a setting reported twice or out of order fails just
// as a missing one does.
TEST_P(SettingsDifferencesTest, NamesWhatDiffersAsTheOptionsDo) {
    EXPECT_EQ(SettingsDifferences(TwoFigureModel(), GetParam().settings), GetParam().differences);
}

// In the order of the run's record (its keys sorted), in the options' names.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsDifferencesTest,
    testing::Values(DifferenceCase{"defaults", LabSettings{}, {}},
                    DifferenceCase{"two",
                                   With([](LabSettings& s) {
                                       // Passes is set before energy, yet energy is expected
                                       // first: the order comes from the sorted names, not from
                                       // the assignments.
                                       s.passes = 300;
                                       s.energy = 0;
                                   }),
                                   {"energy 0", "passes 300"}},
                    // The model's own setting, with a fraction.
                    DifferenceCase{"model_setting",
                                   With([](LabSettings& s) { TestSettingsOf(s).unbonding = 37.5; }),
                                   {"unbonding 37.5"}},
                    // More beads scale the box: the box is not a setting given.
                    DifferenceCase{"beads_scale_the_box", With([](LabSettings& s) { s.beads = 3000; }), {"beads 3000"}},
                    DifferenceCase{"box_given", With([](LabSettings& s) { s.box = 80; }), {"box 80"}},
                    DifferenceCase{"lists_and_names",
                                   With([](LabSettings& s) {
                                       // The two fractions come out joined by a comma without a
                                       // space, and sample-every sorts ahead of snapshot-at
                                       // although it is set after it.
                                       s.snapshotAt = {0.5, 0.8};
                                       s.sampleEvery = 5;
                                       s.untilConversion = 0.9;
                                   }),
                                   {"sample-every 5", "snapshot-at 0.5,0.8", "until-conversion 0.9"}},
                    // The replicas are the settings line's own.
                    DifferenceCase{"replicas_left_out", With([](LabSettings& s) { s.replicas = 16; }), {}}),
    CaseName());

TEST(SettingsLine, SaysProgramPresetSettingsSeedAndReplica) {
    LabSettings s;
    s.preset = "living";
    s.energy = 0;
    s.seed = 7;
    s.replicas = 8;
    // Replica index 2 is shown counted from 1, as 3 of 8. With one setting in all, the task's last
    // number, no sweep part follows.
    EXPECT_EQ(SettingsLine(TwoFigureModel(), s, WatchedTask{2, "", 0, 1}),
              "test_lab    preset living    energy 0    seed 7    replica 3 of 8");
    // With no preset and no difference, the words "the defaults" fill their place; the seed and
    // the replica are said all the same.
    EXPECT_EQ(SettingsLine(TwoFigureModel(), LabSettings{}, WatchedTask{0, "", 0, 1}),
              "test_lab    the defaults    seed 1    replica 1 of 8");
}

TEST(SettingsLine, SaysTheSettingShownInASweep) {
    LabSettings s;
    TestSettingsOf(s).unbonding = 50;
    // The changed value appears twice, as a difference from the defaults and as the task's own
    // label. Setting index 1 of 3 reads as 2 of 3.
    EXPECT_EQ(SettingsLine(TwoFigureModel(), s, WatchedTask{0, "unbonding=50", 1, 3}),
              "test_lab    unbonding 50    seed 1    replica 1 of 8    setting unbonding=50 (2 of 3)");
}

// The names are C strings, so STREQ compares their characters; EXPECT_EQ would compare the
// pointers.
TEST(StateName, SaysWhatTheReplicaIsDoing) {
    EXPECT_STREQ(StateName(RunState::Running), "running");
    EXPECT_STREQ(StateName(RunState::Paused), "paused");
    EXPECT_STREQ(StateName(RunState::Finished), "finished");
}

struct StatusCase {
    std::string name;
    StatusFigures shown;
    std::string line;
};

StatusFigures Shown(RunState state, double pace, double reached, int replicas, bool othersDone) {
    StatusFigures s;
    s.pass = 505;
    s.passes = 1000;
    // The first figure comes out as 0.133. The NaN becomes a dash, and so does X_n, which has no
    // figure here at all.
    s.figures = {0.13333, std::nan("")};  // the test model's conversion and PDI; no X_n
    s.pace = pace;
    s.reached = reached;
    s.state = state;
    s.replicas = replicas;
    s.othersDone = othersDone;
    return s;
}

class StatusLineTest : public testing::TestWithParam<StatusCase> {};

TEST_P(StatusLineTest, SaysWhereTheReplicaIs) {
    EXPECT_EQ(StatusLine(TwoFigureModel(), GetParam().shown), GetParam().line);
}

// The pace reached over the pace asked decides the extra words: 20.3 of 50 is 41 % and 2.483 of 3
// is 83 %, both short of 90 %, while 2.75 of 3 is 92 %. The paused and finished cases reach 0 and
// still report no shortfall. With one replica the line ends at the state.
INSTANTIATE_TEST_SUITE_P(
    States, StatusLineTest,
    testing::Values(
        StatusCase{"running", Shown(RunState::Running, 5, 5, 1, false),
                   "pass 505 of 1000    conversion 0.133    X_n -    PDI -    speed 5 passes/s (+/-)    running"},
        // Short of 90 % of the pace asked for, it says what it reaches.
        StatusCase{"falling_behind", Shown(RunState::Running, 50, 20.3, 1, false),
                   "pass 505 of 1000    conversion 0.133    X_n -    PDI -    speed 50 passes/s, reaching 20 "
                   "passes/s (+/-)    running"},
        StatusCase{"a_little_behind", Shown(RunState::Running, 3, 2.483, 1, false),
                   "pass 505 of 1000    conversion 0.133    X_n -    PDI -    speed 3 passes/s, reaching 2.5 "
                   "passes/s (+/-)    running"},
        // Within 90 % of the pace: nothing said.
        StatusCase{"nearly_there", Shown(RunState::Running, 3, 2.75, 1, false),
                   "pass 505 of 1000    conversion 0.133    X_n -    PDI -    speed 3 passes/s (+/-)    running"},
        StatusCase{"paused_others_running", Shown(RunState::Paused, 1, 0, 3, false),
                   "pass 505 of 1000    conversion 0.133    X_n -    PDI -    speed 1 pass/s (+/-)    paused    other "
                   "replicas running"},
        StatusCase{"finished_others_done", Shown(RunState::Finished, 1, 0, 3, true),
                   "pass 505 of 1000    conversion 0.133    X_n -    PDI -    speed 1 pass/s (+/-)    finished    "
                   "other replicas done"}),
    CaseName());

}  // namespace
