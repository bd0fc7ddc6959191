// x11_window: finds and closes the programs' windows.
//
//   find TITLE [PID] prints the id of a shown top-level window titled exactly
//                    TITLE (that process PID owns); exit status 1 when there is none
//   close ID         presses the window's close button
//   frames ID N      waits until the window has shown N more frames; exit
//                    status 1 when it has not within 30 s (a hang: on a
//                    busy machine a frame may take seconds)
//
// The owner matters: a program that has just ended may still have a window
// with the same title, or get one shown, until the X server has read all it
// sent. The windows carry no PID property, so the owner comes from the X
// server itself (the X-Resource extension).
//
// Other clients' windows come and go all the time while tests run in
// parallel (every GL context has a hidden one); a window that vanishes while
// it is being looked at is simply skipped, where xdotool's search would stop
// with an X error.
//
// A frame counts as shown when its picture lands in the window, which the
// Damage extension reports. The report is cleared after each one, so the
// next frame is reported again; a frame is never counted twice, although two
// frames close together may count once.
//
// The close button is the WM_DELETE_WINDOW client message that a window
// manager sends. (Destroying the window, as `xdotool windowclose` does, kills
// the program with an X error instead.)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XRes.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int IgnoreError(Display*, XErrorEvent*) { return 0; }

bool IsShownWithTitle(Display* display, Window window, const char* title) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return false;
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name) return false;
    const bool same = std::strcmp(name, title) == 0;
    XFree(name);
    return same;
}

bool OwnedBy(Display* display, Window window, long pid) {
    XResClientIdSpec query;
    query.client = window;
    query.mask = XRES_CLIENT_ID_PID_MASK;
    long count = 0;
    XResClientIdValue* ids = nullptr;
    if (XResQueryClientIds(display, 1, &query, &count, &ids) != Success) return false;
    bool owned = false;
    for (long i = 0; i < count; ++i) owned = owned || XResGetClientPid(&ids[i]) == pid;
    XResClientIdsDestroy(count, ids);
    return owned;
}

int Find(Display* display, const char* title, long pid) {
    Window root, parent;
    Window* children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &n)) return 1;
    int status = 1;
    for (unsigned int i = 0; i < n && status != 0; ++i) {
        if (IsShownWithTitle(display, children[i], title) && (pid == 0 || OwnedBy(display, children[i], pid))) {
            std::printf("%lu\n", children[i]);
            status = 0;
        }
    }
    if (children) XFree(children);
    return status;
}

int Close(Display* display, Window window) {
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return sent ? 0 : 1;
}

int WaitForFrames(Display* display, Window window, int wanted) {
    int eventBase = 0, errorBase = 0;
    if (!XDamageQueryExtension(display, &eventBase, &errorBase)) {
        std::fprintf(stderr, "x11_window: the display has no Damage extension\n");
        return 2;
    }
    const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
    XSync(display, False);
    int seen = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (seen < wanted && std::chrono::steady_clock::now() < deadline) {
        while (seen < wanted && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == eventBase + XDamageNotify) {
                ++seen;
                XDamageSubtract(display, damage, None, None);
                XFlush(display);
            }
        }
        if (seen < wanted) {
            pollfd connection = {ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, 50);
        }
    }
    XDamageDestroy(display, damage);
    XSync(display, False);
    if (seen < wanted) std::fprintf(stderr, "x11_window: %d of %d frames shown within 30 s\n", seen, wanted);
    return seen >= wanted ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const bool find = (argc == 3 || argc == 4) && std::strcmp(argv[1], "find") == 0;
    const bool close = argc == 3 && std::strcmp(argv[1], "close") == 0;
    const bool frames = argc == 4 && std::strcmp(argv[1], "frames") == 0;
    if (!find && !close && !frames) {
        std::fprintf(stderr, "usage: x11_window find TITLE [PID] | close WINDOW_ID | frames WINDOW_ID N\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x11_window: cannot open display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreError);
    int status;
    if (find)
        status = Find(display, argv[2], argc == 4 ? std::atol(argv[3]) : 0);
    else if (close)
        status = Close(display, std::strtoul(argv[2], nullptr, 0));
    else
        status = WaitForFrames(display, std::strtoul(argv[2], nullptr, 0), std::atoi(argv[3]));
    XCloseDisplay(display);
    return status;
}
