/*
 * Feeds sequences of mouse frames to UpdatePan and checks the shift, the drag flag and the
 * remembered cursor position afterwards. The state and the shift are passed back in on each call,
 * so a frame's effect depends on the frames before it. A drag begins by recording a position
 * inside the view, and later inside positions add their distance from the last one recorded.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "drawing/Panning.hpp"

namespace {

// One call's worth of input: the button state and the cursor position in window pixels, which may
// lie outside the window.
class Frame {
public:
    bool rightHeld;
    int x, y;
};

class PanCase {
public:
    const char* name;
    std::vector<Frame> frames;
    int shiftX, shiftY;  // after the last frame, starting from (0, 0)
    bool panning;
    // The last position inside the view while a drag is on, and (0, 0) when none is.
    int lastX, lastY;
};

// Window 800 x 600; the view is the open square 200 < x < 800, 0 < y < 600.
TEST(UpdatePan, FollowsARightButtonDragInsideTheView) {
    // The view's borders are exclusive, so x = 200 or 800 and y = 0 or 600 start nothing, while
    // (201, 1) to (799, 599) counts in full: 598 each way. Outside the view a held drag keeps its
    // last inside position, so coming back from (300, 300) to (500, 400) adds (200, 100) at once.
    const std::vector<PanCase> cases = {
        {"first frame only records", {{true, 300, 300}}, 0, 0, true, 300, 300},
        {"drag follows the cursor", {{true, 300, 300}, {true, 400, 250}}, 100, -50, true, 400, 250},
        {"movements add up", {{true, 300, 300}, {true, 310, 305}, {true, 290, 320}}, -10, 20, true, 290, 320},
        {"press over the panel starts no drag", {{true, 100, 300}, {true, 150, 320}}, 0, 0, false, 0, 0},
        {"press on the separator edge starts no drag", {{true, 200, 300}}, 0, 0, false, 0, 0},
        {"right edge is outside", {{true, 800, 300}}, 0, 0, false, 0, 0},
        {"top edge is outside", {{true, 300, 0}}, 0, 0, false, 0, 0},
        {"bottom edge is outside", {{true, 300, 600}}, 0, 0, false, 0, 0},
        {"innermost corners are inside", {{true, 201, 1}, {true, 799, 599}}, 598, 598, true, 799, 599},
        {"entering the view from the panel records first",
         {{true, 100, 300}, {true, 300, 300}, {true, 350, 310}},
         50,
         10,
         true,
         350,
         310},
        {"leaving the view freezes the drag",
         {{true, 300, 300}, {true, 350, 300}, {true, 100, 300}, {true, 100, 50}},
         50,
         0,
         true,
         350,
         300},
        {"back inside moves by the whole distance from the last inside position",
         {{true, 300, 300}, {true, 100, 300}, {true, 900, 700}, {true, 500, 400}},
         200,
         100,
         true,
         500,
         400},
        {"release ends the drag", {{true, 300, 300}, {true, 350, 320}, {false, 400, 400}}, 50, 20, false, 0, 0},
        {"a new drag after a release records first",
         {{true, 300, 300}, {true, 350, 320}, {false, 400, 400}, {true, 700, 500}},
         50,
         20,
         true,
         700,
         500},
        {"release over the panel ends the drag too", {{true, 300, 300}, {false, 100, 100}}, 0, 0, false, 0, 0},
        {"moving without the button does nothing", {{false, 300, 300}, {false, 400, 400}}, 0, 0, false, 0, 0},
    };
    for (const PanCase& c : cases) {
        // Fresh state and shift for each case, so no drag carries over into the next.
        PanState pan;
        int shiftX = 0, shiftY = 0;
        for (const Frame& f : c.frames) UpdatePan(pan, f.rightHeld, f.x, f.y, 800, 600, shiftX, shiftY);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shiftX, c.shiftX);
        EXPECT_EQ(shiftY, c.shiftY);
        EXPECT_EQ(pan.panning, c.panning);
        EXPECT_EQ(pan.lastMouseX, c.lastX);
        EXPECT_EQ(pan.lastMouseY, c.lastY);
    }
}

// The shift has no bounds and keeps what it held before the drag.
TEST(UpdatePan, AddsToAnExistingShift) {
    PanState pan;
    int shiftX = -7000, shiftY = 25;
    // The first call just records (700, 500) and leaves the shift alone. The second moves by -490
    // both ways: -7000 - 490 = -7490 and 25 - 490 = -465.
    UpdatePan(pan, true, 700, 500, 800, 600, shiftX, shiftY);
    UpdatePan(pan, true, 210, 10, 800, 600, shiftX, shiftY);
    EXPECT_EQ(shiftX, -7490);
    EXPECT_EQ(shiftY, -465);
}

}  // namespace
