#include "drawing/DisplayConnection.hpp"

#include <atomic>
#include <cstdio>

#include <GL/glx.h>
#include <X11/Xlib.h>

namespace {

std::atomic<bool> displayLost{false};
std::atomic<Display*> survivor{nullptr};

// Xlib calls the handler on the connection that broke, marks the connection
// so that every later call on it returns at once, then calls the
// connection's exit handler, whose default ends the process: another
// connection than the window's still ends it, with a line that says why.
int NoteLostDisplay(Display* display) {
    if (display != survivor.load()) {
        std::fprintf(stderr, "the connection to the X display %s broke\n", DisplayString(display));
        return 0;
    }
    displayLost = true;
    return 0;
}
void StayAfterLoss(Display*, void*) {}

// A request on the window's connection that names a window or drawable that
// is gone: another client destroyed the window (xdotool windowclose), and
// the window is lost as with its display. Any other failed request goes to
// Xlib's own handler, which ends the process as before.
XErrorHandler otherRequestFailed = nullptr;
int NoteLostWindow(Display* display, XErrorEvent* error) {
    if (display == survivor.load() && (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        displayLost = true;
        return 0;
    }
    return otherRequestFailed ? otherRequestFailed(display, error) : 0;
}

}  // namespace

bool DisplayReachable() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    XCloseDisplay(display);
    return true;
}

// SFML keeps its connection to itself; the window's context is made on it,
// so the current context names it. Xlib reads the exit handler before it
// calls the handler, so it is set here, not when the connection breaks.
bool SurviveLostDisplay() {
    Display* display = glXGetCurrentDisplay();
    if (!display) return false;
    XSetIOErrorExitHandler(display, StayAfterLoss, nullptr);
    survivor = display;
    XSetIOErrorHandler(NoteLostDisplay);
    const XErrorHandler previous = XSetErrorHandler(NoteLostWindow);
    if (previous != NoteLostWindow) otherRequestFailed = previous;
    return true;
}

bool DisplayLost() { return displayLost.load(); }
