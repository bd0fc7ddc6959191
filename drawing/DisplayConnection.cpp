#include "drawing/DisplayConnection.hpp"

#include <X11/Xlib.h>

bool DisplayReachable() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    XCloseDisplay(display);
    return true;
}
