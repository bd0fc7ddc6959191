/*
 * Builds the panel once, keeps a copy of every button and label as built, and writes those copies
 * back before each test, so tests can share one global registry without seeing each other's
 * changes. PanelEnvironment::SetUp has to run before PanelTest::SetUp, because it fills startUp,
 * which the fixture reads. The press helpers send clicks through controls, and the Expect
 * functions compare the registry, entry by entry, with rows made by the row builders.
 */
#include "tests/apps/PanelTestSupport.hpp"

#include <locale>
#include <stdexcept>

#include <SFML/Graphics/Text.hpp>

#include "frame/ApplicationGlobals.hpp"
#include "frame/CommonCallbacks.hpp"
#include "frame/RunControls.hpp"
#include "sim/Bead.hpp"
#include "sim/RandomHelper.hpp"
#include "tests/ui/PixelCanvas.hpp"

namespace {

// The panel as it was built, and the reset of the globals.
class StartUpState {
public:
    // Copies by value, so changes a test makes through the registry's pointers don't reach them.
    // Entry i belongs to controls.buttons[i], and likewise for texts.
    std::vector<Button> buttons;
    std::vector<TextObject> texts;
    void (*resetGlobals)() = nullptr;
};

StartUpState startUp;

}  // namespace

PanelEnvironment::PanelEnvironment(const Program* panelProgram, void (*reset)())
    : which(panelProgram), resetGlobals(reset) {}

void PanelEnvironment::SetUp() {
    context = std::make_unique<sf::Context>();
    // A failed load returns from SetUp here, before the panel is built or copied.
    ASSERT_TRUE(font.loadFromFile(TAVIR_RESOURCE_DIR "/sansation.ttf"));
    // Assigned before BuildPanel, which is called through this global, as RefreshPanel is later.
    program = *which;
    startUp.resetGlobals = resetGlobals;
    program.BuildPanel();
    // Copied straight after the build, before any press can change a caption or a visibility.
    for (const Button* b : controls.buttons) startUp.buttons.push_back(*b);
    for (const TextObject* t : controls.texts) startUp.texts.push_back(*t);
}

void PanelTest::SetUp() {
    // In place: callbacks and tests hold pointers into the registry.
    ASSERT_EQ(controls.buttons.size(), startUp.buttons.size());
    // Both sizes are checked before the loops, which index the registry by the number of copies. A
    // mismatch ends SetUp, and GoogleTest then skips the test body.
    ASSERT_EQ(controls.texts.size(), startUp.texts.size());
    for (std::size_t i = 0; i < startUp.buttons.size(); ++i) *controls.buttons[i] = startUp.buttons[i];
    for (std::size_t i = 0; i < startUp.texts.size(); ++i) *controls.texts[i] = startUp.texts[i];
    startUp.resetGlobals();
    // Seeded last, so each test starts from the same random sequence whatever ran before it,
    // including the reset.
    twister.seed(12345);
}

void PressAt(double x, double y) {
    controls.MouseClick(x, y);
    program.RefreshPanel();
}

void ClickOn(const std::string& buttonID) {
    const Button& b = ButtonWithID(buttonID);
    // For "btnGO" at (40, 550), 120 x 30, this clicks at (100, 565).
    controls.MouseClick(b.left + b.width / 2, b.top + b.height / 2);
}

void Press(const std::string& buttonID) {
    ClickOn(buttonID);
    program.RefreshPanel();
}

Button& ButtonWithID(const std::string& ID) {
    Button* b = controls.GetButtonFromID(ID);
    // An unknown ID ends the test with the ID in the message instead of a null dereference.
    if (!b) throw std::runtime_error("no button " + ID);
    return *b;
}

std::string LabelText(const std::string& ID) {
    TextObject* t = controls.GetTextFromID(ID);
    if (!t) throw std::runtime_error("no label " + ID);
    return t->text.getString().toAnsiString();
}

int DrawnWidthBesideCaption(const std::string& buttonID) {
    Button& b = ButtonWithID(buttonID);
    PixelCanvas canvas;
    b.Draw(canvas.target);
    // The casts drop fractions: a fitted button 105 wide centred on 100 has its left edge at 47.5,
    // and the box starts at 47.
    const sf::IntRect box(static_cast<int>(b.left), static_cast<int>(b.top), static_cast<int>(b.width),
                          static_cast<int>(b.height));
    return WidthBesideInk(canvas.Snapshot(), box);
}

testing::AssertionResult IsNanText(const std::string& text, const std::string& prefix) {
    if (text == prefix + "nan" || text == prefix + "-nan") return testing::AssertionSuccess();
    return testing::AssertionFailure() << '"' << text << "\" is not \"" << prefix << "\" followed by a NaN";
}

std::vector<std::pair<double, double>> BeadPositions() {
    std::vector<std::pair<double, double>> positions;
    // Stores coordinates rather than pointers, so the result still holds the old places after
    // beads move or are replaced.
    for (const Bead* b : World.beads) positions.emplace_back(b->x, b->y);
    return positions;
}

void PrintTo(const PressPoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

namespace {

template <class Row>
std::vector<Row> Joined(std::initializer_list<std::vector<Row>> groups) {
    std::vector<Row> rows;
    for (const std::vector<Row>& group : groups) rows.insert(rows.end(), group.begin(), group.end());
    return rows;
}

// The registry's entries of one kind against the rows, one by one in order:
// expectRow(entry, row) compares a pair.
template <class Entry, class Row, class ExpectRow>
void ExpectInOrder(const std::string& kind, const std::vector<Entry*>& entries,
                   std::initializer_list<std::vector<Row>> groups, ExpectRow expectRow) {
    const std::vector<Row> rows = Joined(groups);
    // Guards the indexing below. It returns from this helper only, so the calling test goes on
    // after the failure.
    ASSERT_EQ(entries.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Adds the entry's kind, index and expected ID, such as "button 0 btnGO", to failures
        // inside expectRow.
        SCOPED_TRACE(kind + " " + std::to_string(i) + " " + rows[i].ID);
        expectRow(*entries[i], rows[i]);
    }
}

}  // namespace

void ExpectButtons(std::initializer_list<std::vector<ButtonRow>> groups) {
    ExpectInOrder("button", controls.buttons, groups, [](const Button& b, const ButtonRow& row) {
        EXPECT_EQ(b.caption, row.caption);
        EXPECT_EQ(b.ID, row.ID);
        EXPECT_DOUBLE_EQ(b.left, row.left);
        EXPECT_DOUBLE_EQ(b.top, row.top);
        EXPECT_DOUBLE_EQ(b.width, row.width);
        EXPECT_DOUBLE_EQ(b.height, row.height);
        EXPECT_EQ(b.callback, row.callback);
        EXPECT_EQ(b.visible, row.visible);
    });
}

void ExpectLabels(std::initializer_list<std::vector<LabelRow>> groups) {
    ExpectInOrder("label", controls.texts, groups, [](const TextObject& t, const LabelRow& row) {
        EXPECT_EQ(t.text.getString().toAnsiString(), row.text);
        EXPECT_EQ(t.ID, row.ID);
        EXPECT_EQ(t.text.getPosition(), sf::Vector2f(row.x, row.y));
        EXPECT_EQ(t.text.getCharacterSize(), row.size);
        EXPECT_EQ(t.visible, row.visible);
        EXPECT_EQ(t.text.getFillColor(), row.color);
        // Compared by address: the label must use the global font object itself, not another copy
        // of it.
        EXPECT_EQ(t.text.getFont(), &font);
    });
}

std::vector<ButtonRow> RunButtonRows() {
    return {{"Run", "btnGO", 40, 550, 120, 30, SimOnOff, true},
            {"Resume", "btnPause", 40, 510, 120, 30, PauseUnpause, false}};
}

std::vector<ButtonRow> ParameterButtonRows(const std::string& prefix, double top, ButtonCallback minus10,
                                           ButtonCallback minus1, ButtonCallback plus1, ButtonCallback plus10) {
    // With these widths the buttons span x 10 to 38, 40 to 60, 140 to 160 and 162 to 190, which
    // leaves 60 to 140 for the value label at x 75.
    return {{"-10", prefix + "-10", 10, top, 28, 20, minus10, true},
            {"-1", prefix + "-1", 40, top, 20, 20, minus1, true},
            {"+1", prefix + "+1", 140, top, 20, 20, plus1, true},
            {"+10", prefix + "+10", 162, top, 28, 20, plus10, true}};
}

std::vector<ButtonRow> StepsPerFrameRows(double top) {
    // Written out because the IDs end in 1 while the captions say 10, so prefix plus caption would
    // not give them.
    return {{"-10", "P-1", 10, top, 28, 20, Decrease_SPF_1, true},
            {"+10", "P+1", 162, top, 28, 20, Increase_SPF_1, true}};
}

std::vector<LabelRow> ParameterLabelRows(const std::string& caption, const std::string& captionID,
                                         const std::string& value, const std::string& valueID, float y) {
    return {CaptionRow(caption, captionID, y), {value, valueID, 75, y + 20, 20, true, sf::Color::Black}};
}

LabelRow CaptionRow(const std::string& text, const std::string& ID, float y) {
    return {text, ID, 10, y, 15, true, sf::Color::Black};
}

LabelRow InitErrorRow() { return {"Cannot Initialize", "InitErrorString", 300, 275, 50, false, sf::Color::Red}; }

ButtonRow FittedToggleRow(const std::string& caption, const std::string& ID, ButtonCallback callback) {
    // Taken from the live button, so the row's width matches by construction and only the centring
    // is tested: a width of 110 must give left 45.
    const double fitted = ButtonWithID(ID).width;
    return {caption, ID, 100 - fitted / 2, 470, fitted, 30, callback, true};
}

void ExpectFittedToCaption(const std::string& ID) {
    // 4 is the margin alone, so a box no wider than that would have no room for a caption.
    EXPECT_GT(ButtonWithID(ID).width, 4);
    EXPECT_NEAR(DrawnWidthBesideCaption(ID), 4, 1);
}
