// The run button "btnGO" and the resume button "btnPause", pressed as the
// frame presses them. Both programs share these buttons; each test binary
// says through ExpectJustStarted what a start places in its World.
#include <string>
#include <vector>

#include "frame/ApplicationGlobals.hpp"
#include "tests/apps/PanelTestSupport.hpp"

namespace {

enum class RunState { Idle, Running, Paused };

const char* Name(RunState s) { return s == RunState::Idle ? "idle" : s == RunState::Running ? "running" : "paused"; }
void PrintTo(RunState s, std::ostream* out) { *out << Name(s); }

//   state     runSimulation  "btnGO"     "btnPause"
//   idle      false          "Run"       hidden
//   running   true           "Pause"     hidden
//   paused    false          "Restart"   shown, "Resume"
// The run button keeps its place and size whatever its caption.
void ExpectRunState(RunState s) {
    SCOPED_TRACE(Name(s));
    const Button& go = ButtonWithID("btnGO");
    const Button& resume = ButtonWithID("btnPause");
    EXPECT_EQ(runSimulation, s == RunState::Running);
    EXPECT_EQ(go.caption, s == RunState::Idle ? "Run" : s == RunState::Running ? "Pause" : "Restart");
    EXPECT_TRUE(go.visible);
    EXPECT_DOUBLE_EQ(go.left, 40);
    EXPECT_DOUBLE_EQ(go.top, 550);
    EXPECT_DOUBLE_EQ(go.width, 120);
    EXPECT_DOUBLE_EQ(go.height, 30);
    EXPECT_EQ(resume.visible, s == RunState::Paused);
    EXPECT_EQ(resume.caption, "Resume");
    EXPECT_DOUBLE_EQ(resume.left, 40);
    EXPECT_DOUBLE_EQ(resume.top, 510);
}

class RunButtons : public PanelTest {};

TEST_F(RunButtons, WalkThroughEveryTransition) {
    struct Step {
        const char* button;
        RunState after;
    };
    const std::vector<Step> presses = {
        {"btnGO", RunState::Running},     // Run
        {"btnGO", RunState::Paused},      // Pause
        {"btnPause", RunState::Running},  // Resume
        {"btnGO", RunState::Paused},      // Pause
        {"btnGO", RunState::Running},     // Restart
        {"btnGO", RunState::Paused},      // Pause
        {"btnGO", RunState::Running},     // Restart again
    };
    ExpectRunState(RunState::Idle);
    for (std::size_t i = 0; i < presses.size(); ++i) {
        SCOPED_TRACE("press " + std::to_string(i) + " on " + presses[i].button);
        Press(presses[i].button);
        ExpectRunState(presses[i].after);
    }
}

class RunWithBeadCount : public PanelTest, public testing::WithParamInterface<int> {};

TEST_P(RunWithBeadCount, PlacesTheBeadsAndResetsThePan) {
    N_Beads = GetParam();
    shiftX = 37;
    shiftY = -120;
    controls.GetTextFromID("InitErrorString")->SetVisibility(true);
    Press("btnGO");
    ExpectRunState(RunState::Running);
    ExpectJustStarted();
    EXPECT_EQ(shiftX, 0);
    EXPECT_EQ(shiftY, 0);
    EXPECT_FALSE(controls.GetTextFromID("InitErrorString")->visible);
}

INSTANTIATE_TEST_SUITE_P(BeadCounts, RunWithBeadCount, testing::Values(300, 17, 1, 0));

TEST_F(RunButtons, PauseThenResumeContinuesTheSameBeadsAndPan) {
    Press("btnGO");
    const std::vector<Bead*> beads = World.beads;
    const auto positions = BeadPositions();
    Press("btnGO");
    EXPECT_EQ(World.beads, beads);
    EXPECT_EQ(BeadPositions(), positions);

    shiftX = 25;
    shiftY = -40;
    Press("btnPause");
    ExpectRunState(RunState::Running);
    EXPECT_EQ(World.beads, beads);
    EXPECT_EQ(BeadPositions(), positions);
    EXPECT_EQ(shiftX, 25);
    EXPECT_EQ(shiftY, -40);
}

TEST_F(RunButtons, PauseThenRestartPlacesFreshBeadsWithTheNewCountAndResetsThePan) {
    Press("btnGO");
    const auto positions = BeadPositions();
    Press("btnGO");
    Press("B-10");  // a new bead count waits for the restart
    EXPECT_EQ(World.nBeads, 300);
    shiftX = 25;
    shiftY = 40;
    Press("btnGO");
    ExpectRunState(RunState::Running);
    EXPECT_EQ(World.nBeads, 290);
    ExpectJustStarted();
    const std::vector<std::pair<double, double>> earlierFirst290(positions.begin(), positions.begin() + 290);
    EXPECT_NE(BeadPositions(), earlierFirst290);
    EXPECT_EQ(shiftX, 0);
    EXPECT_EQ(shiftY, 0);
}

// Clicks reach shown buttons only, so a press where the hidden resume button
// lies changes nothing, before the first run and while running.
class HiddenResume : public PanelTest, public testing::WithParamInterface<RunState> {};

TEST_P(HiddenResume, PressChangesNothing) {
    if (GetParam() == RunState::Running) Press("btnGO");
    const auto positions = BeadPositions();
    shiftX = 9;
    Press("btnPause");
    ExpectRunState(GetParam());
    EXPECT_EQ(BeadPositions(), positions);
    EXPECT_EQ(shiftX, 9);
}

INSTANTIATE_TEST_SUITE_P(States, HiddenResume, testing::Values(RunState::Idle, RunState::Running),
                         [](const testing::TestParamInfo<RunState>& caseInfo) {
                             return std::string(Name(caseInfo.param));
                         });

}  // namespace
