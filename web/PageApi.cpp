/*
 * Gives the page's script a C interface: start the page, press buttons, advance frames and read
 * back the results. tavir_page_start comes first, since it builds the panel and fills the first
 * sprites. Each frame then advances the page and refills the sprite arrays, which the bead
 * functions hand out without copying. Texts are returned as pointers into strings kept here, so
 * each stays valid until the same function is called again.
 */
#include "web/PageApi.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "sim/Bead.hpp"
#include "sim/StepSchedule.hpp"
#include "sim/WorldFingerprint.hpp"
#include "web/PageFrame.hpp"
#include "web/PageProgram.hpp"
#include "web/PageSeed.hpp"
#include "web/PageState.hpp"

namespace {

// JSON text, written as it goes.
class JsonText {
public:
    std::string text;

    // Sets fresh again after the colon so that the value gets no comma. For {"a":1,"b":2}, the 1
    // clears the flag, and the key b then writes the comma.
    void Key(const char* name) {
        Comma();
        Quoted(name);
        text += ':';
        fresh = true;
    }
    void String(const std::string& value) {
        Comma();
        Quoted(value);
    }
    void Number(double value) {
        Comma();
        // JSON has no notation for infinity or NaN, so null stands in for them.
        if (!std::isfinite(value)) {
            text += "null";
            return;
        }
        char digits[32];
        // Seventeen significant digits bring a double back exactly when read. The longest such
        // text has 24 characters and fits the buffer.
        std::snprintf(digits, sizeof digits, "%.17g", value);
        text += digits;
    }
    void Bool(bool value) {
        Comma();
        text += value ? "true" : "false";
    }
    void Open(char bracket) {
        Comma();
        text += bracket;
        fresh = true;
    }
    // Clearing fresh makes the next item at the outer level start with a comma, even after an
    // empty list. One flag therefore serves any depth of nesting.
    void Close(char bracket) {
        text += bracket;
        fresh = false;
    }

private:
    bool fresh = true;  // nothing written yet at this level, or right after a key
    void Comma() {
        if (!fresh) text += ',';
        fresh = false;
    }
    void Quoted(const std::string& value) {
        text += '"';
        for (const char c : value) {
            // Plain char may be signed; without this cast, bytes above 0x7f could count as below
            // 0x20 and be escaped. As it is, they pass through unchanged.
            const unsigned char u = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                text += '\\';
                text += c;
            } else if (u < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
                text += escaped;
            } else {
                text += c;
            }
        }
        text += '"';
    }
};

PageSprites sprites;
std::string startProblem;
std::string panelText;
std::string fingerprintText;
std::string stateText;
std::string seedShown;
std::uint64_t pageSeed = 0;

// Turns a link into a position in the bead list, since a pointer means nothing to the script. -1
// stands for no neighbour and also for a bead outside the list. The search is linear, so
// tavir_page_state takes time growing with the square of the bead count.
int BeadIndex(const Bead* bead) {
    if (!bead) return -1;
    for (std::size_t i = 0; i < pageWorld.beads.size(); ++i)
        if (pageWorld.beads[i] == bead) return static_cast<int>(i);
    return -1;
}

}  // namespace

extern "C" {

const char* tavir_page_start(int seedGiven, const char* seedText) {
    // The old state is cleared before the panel is built, so a second start does not build on the
    // first.
    ResetPage();
    pageProgram.BuildPanel();
    const SeedRequest request = ReadSeed(seedGiven != 0, seedText ? seedText : "");
    // Unseeded, the stream keeps the seed it took from the random source at
    // start-up, as on the desktop.
    if (request.seeded) SeedAsLabReplica(request.seed, 0);
    page.seeded = request.seeded;
    pageSeed = request.seed;
    startProblem = request.problem;
    // Fills the arrays now, so the script can draw before the first frame.
    FillSprites(sprites);
    return startProblem.c_str();
}

const char* tavir_page_title() { return pageProgram.title; }

const char* tavir_page_seed() {
    // A seed is shown only if one was used. It goes out as text because a script's number is exact
    // only up to 2^53, while the seed has 64 bits.
    seedShown = page.seeded ? std::to_string(pageSeed) : "";
    return seedShown.c_str();
}

const char* tavir_page_panel() {
    JsonText json;
    json.Open('{');
    json.Key("buttons");
    json.Open('[');
    for (const PageButton& b : pageControls.buttons) {
        json.Open('{');
        json.Key("id");
        json.String(b.ID);
        json.Key("caption");
        json.String(b.caption);
        json.Key("left");
        json.Number(b.left);
        json.Key("top");
        json.Number(b.top);
        json.Key("width");
        json.Number(b.width);
        json.Key("height");
        json.Number(b.height);
        json.Key("fitted");
        json.Bool(b.fitted);
        json.Key("visible");
        json.Bool(b.visible);
        json.Close('}');
    }
    json.Close(']');
    json.Key("labels");
    json.Open('[');
    for (const PageLabel& l : pageControls.labels) {
        json.Open('{');
        json.Key("id");
        json.String(l.ID);
        json.Key("text");
        json.String(l.text);
        json.Key("x");
        json.Number(l.x);
        json.Key("y");
        json.Number(l.y);
        json.Key("size");
        json.Number(l.size);
        json.Key("color");
        json.Number(l.color);
        json.Key("visible");
        json.Bool(l.visible);
        json.Close('}');
    }
    json.Close(']');
    json.Close('}');
    panelText = json.text;
    return panelText.c_str();
}

int tavir_page_press(const char* buttonID) {
    const bool pressed = pageControls.Press(buttonID ? buttonID : "");
    // Runs after the callback, so the labels show the new settings, and it runs even if no button
    // was pressed.
    pageProgram.RefreshPanel();
    return pressed ? 1 : 0;
}

void tavir_page_frame(int rightHeld, int mouseX, int mouseY) {
    PageFrame(rightHeld != 0, mouseX, mouseY);
    // Must follow PageFrame, or the arrays would show the beads one frame late.
    FillSprites(sprites);
}

// The count and both arrays come from the same fill. Refilling may move the arrays, so the script
// must fetch the pointers again after each start or frame.
int tavir_page_bead_count() { return static_cast<int>(sprites.fills.size()); }
const float* tavir_page_bead_centres() { return sprites.centres.data(); }
const std::uint32_t* tavir_page_bead_fills() { return sprites.fills.data(); }

double tavir_page_steps() { return static_cast<double>(page.stepsSinceStart); }

const char* tavir_page_fingerprint() {
    fingerprintText = FingerprintText(WorldFingerprint(pageWorld));
    return fingerprintText.c_str();
}

const char* tavir_page_state() {
    JsonText json;
    json.Open('{');
    json.Key("seeded");
    json.Bool(page.seeded);
    json.Key("seed");
    // Written whether or not the seed was used, so it has to be read together with seeded.
    json.String(std::to_string(pageSeed));
    json.Key("running");
    json.Bool(page.runSimulation);
    json.Key("stepsSinceStart");
    json.Number(static_cast<double>(page.stepsSinceStart));
    json.Key("shiftX");
    json.Number(page.shiftX);
    json.Key("shiftY");
    json.Number(page.shiftY);
    json.Key("probBond");
    json.Number(static_cast<double>(pageWorld.probBond));
    json.Key("probUnbond");
    json.Number(static_cast<double>(pageWorld.probUnbond));
    json.Key("ignoreAngles");
    json.Bool(pageWorld.ignoreAngles);
    json.Key("beads");
    json.Open('[');
    for (const Bead* bead : pageWorld.beads) {
        // One bead is an array without keys, and the reader relies on this order: x, y, next,
        // prev, active, chainID.
        json.Open('[');
        json.Number(bead->x);
        json.Number(bead->y);
        json.Number(BeadIndex(bead->next));
        json.Number(BeadIndex(bead->prev));
        json.Bool(bead->active);
        json.Number(bead->chainID);
        json.Close(']');
    }
    json.Close(']');
    json.Close('}');
    stateText = json.text;
    return stateText.c_str();
}

// Times a world of its own, so the page's beads and settings stay as they are. The clock starts
// after the world is set up and covers the steps and the bonding between them.
double tavir_page_benchmark(int beads, double side, int steps) {
    Simulation world(side, side);
    pageProgram.StartDefaultWorld(world, beads);
    int stepCount = 0;
    const auto start = std::chrono::steady_clock::now();
    AdvanceSimulation(
        steps, BondingSteps, stepCount, [&world] { world.Step(); }, [&world] { world.TryBonding(); }, [] {});
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // Steps per second: 1000 steps in half a second give 2000.
    return steps / elapsed.count();
}
}
