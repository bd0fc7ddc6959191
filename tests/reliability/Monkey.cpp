// Drives a real program window under X with random input from a fixed seed:
// clicks of every mouse button on the panel's buttons, beside them and
// anywhere in the window, right-button drags in and out of the view, and keys
// other than Escape. In between it checks that the program is alive and still
// drawing a running simulation, restarts the run many times while it watches
// the resident memory, and at the end closes the program with Escape.
//
// It is paced by the frames the program shows, never by the clock: the
// Damage extension reports each frame as its picture lands in the window.
// Input sent before one frame is shown is handled by the frame after it at
// the latest, so two frames shown after input mean that it has been handled
// and drawn. Random clicks wait for one frame only: in the rare frame that
// comes too soon, one burst lands where the next one is sent, which is still
// random input.
//
// Usage: Monkey PROGRAM TITLE chain|step [options]
//   --events N        random input actions to send (default 5000)
//   --restarts N      restarts watched for memory growth (default 200)
//   --rss-limit-kb N  fail if the floor of the memory the program owns (its
//                     anonymous and shared memory, resident or swapped) rises more than
//                     N/2 kB in each half of the restarts, as a leak of N kB
//                     over them would (0: report only, as under the
//                     sanitizers)
//   --seed N          seed of the random input (default 20261221)
//   --log FILE        where the program's standard error goes
//
// Exit status 0 when every check passed, 1 when one failed, 2 on a usage
// error, and 3 when the display failed: the monkey could not reach it, or the
// program ended at start-up with its status for a window that could not be
// opened. A program is found by its window title; it must be the only window
// of that title on the display.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

class Rect {
public:
    int left, top, width, height;
    int CentreX() const { return left + width / 2; }
    int CentreY() const { return top + height / 2; }
};

// The panels' buttons, window pixels (the fitted toggle approximately).
const std::vector<Rect> chainButtons = {
    {40, 550, 120, 30}, {40, 510, 120, 30},                                          // run, resume
    {10, 30, 28, 20},   {40, 30, 20, 20},   {140, 30, 20, 20},  {162, 30, 28, 20},   // beads
    {10, 80, 28, 20},   {40, 80, 20, 20},   {140, 80, 20, 20},  {162, 80, 28, 20},   // initiators
    {10, 130, 28, 20},  {40, 130, 20, 20},  {140, 130, 20, 20}, {162, 130, 28, 20},  // P_B
    {10, 180, 28, 20},  {40, 180, 20, 20},  {140, 180, 20, 20}, {162, 180, 28, 20},  // P_UB
    {10, 230, 28, 20},  {162, 230, 28, 20},                                          // steps per frame
    {50, 470, 100, 30},                                                              // angle toggle
};
const std::vector<Rect> stepButtons = {
    {40, 550, 120, 30}, {40, 510, 120, 30},                                        // run, resume
    {10, 30, 28, 20},   {40, 30, 20, 20},   {140, 30, 20, 20}, {162, 30, 28, 20},  // beads
    {10, 80, 28, 20},   {40, 80, 20, 20},   {140, 80, 20, 20}, {162, 80, 28, 20},  // P_UB
    {10, 130, 28, 20},  {162, 130, 28, 20},                                        // steps per frame
    {50, 470, 100, 30},                                                            // colour toggle
};
const Rect runButton = {40, 550, 120, 30};
const Rect beadsPlus10 = {162, 30, 28, 20};
const Rect stepsMinus10Chain = {10, 230, 28, 20};
const Rect stepsPlus10Chain = {162, 230, 28, 20};
const Rect stepsMinus10Step = {10, 130, 28, 20};
const Rect stepsPlus10Step = {162, 130, 28, 20};

constexpr int windowWidth = 800;
constexpr int windowHeight = 600;
// The programs' status for a window that could not be opened.
constexpr int noWindowStatus = 3;
// Frames shown after input by which it has surely been handled and drawn.
constexpr int handled = 2;
// A program that shows no frame for this long has hung (on a busy machine
// one frame may take seconds, the first one more).
constexpr auto frameTimeout = std::chrono::seconds(60);

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

class Options {
public:
    std::string program, title, kind;
    long events = 5000;
    int restarts = 200;
    long rssLimitKb = 0;
    unsigned seed = 20261221;
    std::string log = "/dev/null";
};

class Figures {
public:
    long actions = 0, clicks = 0, keys = 0, drags = 0, xEvents = 0;
    long runsStarted = 0, randomRunPresses = 0, livenessChecks = 0;
    long rssStartKb = 0, rssMiddleKb = 0, rssEndKb = 0, framesWaited = 0;
    // The same floors of the resident file pages, which are reported only.
    long fileStartKb = 0, fileMiddleKb = 0, fileEndKb = 0;
    int crashes = 0;
    bool noWindow = false;  // the program ended at start-up with noWindowStatus
};

// A program's memory as /proc/PID/status counts it, in kB: what it owns
// (its anonymous and shared memory, resident or swapped out), which a leak
// grows and only the program gives back; and the pages of files it has
// mapped (its libraries, the GL driver's code, the font) that are resident,
// which the kernel drops and reads again as it needs memory: on a machine
// whose memory is nearly full their share of the resident memory moves by
// megabytes with the other work, leak or none.
class Memory {
public:
    long ownedKb = 0, fileKb = 0;
};

Memory MemoryOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    Memory memory;
    const auto field = [&](const char* name) {
        return line.rfind(name, 0) == 0 ? std::atol(line.c_str() + std::strlen(name)) : 0;
    };
    while (std::getline(status, line)) {
        memory.ownedKb += field("RssAnon:") + field("RssShmem:") + field("VmSwap:");
        memory.fileKb += field("RssFile:");
    }
    return memory;
}

class Driver {
public:
    Display* dpy = nullptr;
    Window window = 0;
    Damage damage = 0;
    int damageEvent = 0;
    pid_t pid = -1;
    Options options;
    Figures figures;
    std::mt19937 random;
    std::vector<std::string> failures;

    bool Alive() {
        if (pid <= 0) return false;
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == 0) return true;
        if (!window && WIFEXITED(status) && WEXITSTATUS(status) == noWindowStatus)
            figures.noWindow = true;
        else
            ++figures.crashes;
        Fail(WIFSIGNALED(status) ? "program died of signal " + std::to_string(WTERMSIG(status))
                                 : "program exited early with status " + std::to_string(WEXITSTATUS(status)));
        pid = -1;
        return false;
    }

    void Fail(const std::string& why) {
        failures.push_back(why);
        std::fprintf(stderr, "monkey: %s\n", why.c_str());
    }

    bool Launch() {
        pid = fork();
        if (pid < 0) return false;
        if (pid == 0) {
            const int fd = open(options.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) dup2(fd, 2);
            execl(options.program.c_str(), options.program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return true;
    }

    Window FindWindow() {
        for (int attempt = 0; attempt < 600 && Alive(); ++attempt) {
            Window root, parent, *children = nullptr;
            unsigned count = 0;
            if (XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &count)) {
                for (unsigned i = 0; i < count; ++i) {
                    char* name = nullptr;
                    if (XFetchName(dpy, children[i], &name) && name) {
                        const bool match = options.title == name;
                        XFree(name);
                        if (match) {
                            const Window found = children[i];
                            XFree(children);
                            return found;
                        }
                    }
                }
                if (children) XFree(children);
            }
            Sleep(50);
        }
        return 0;
    }

    // Frames are counted from here on: earlier reports are dropped.
    void ForgetFrames() {
        XSync(dpy, False);
        XEvent event;
        while (XPending(dpy) > 0) XNextEvent(dpy, &event);
        XDamageSubtract(dpy, damage, None, None);
        XFlush(dpy);
    }

    // Waits until the program has shown n frames after the input sent so
    // far. False, with a failure, if it ended or showed none for too long.
    bool WaitFrames(int n) {
        ForgetFrames();
        int seen = 0;
        auto deadline = std::chrono::steady_clock::now() + frameTimeout;
        while (seen < n) {
            while (seen < n && XPending(dpy) > 0) {
                XEvent event;
                XNextEvent(dpy, &event);
                if (event.type != damageEvent + XDamageNotify) continue;
                ++seen;
                XDamageSubtract(dpy, damage, None, None);
                XFlush(dpy);
                deadline = std::chrono::steady_clock::now() + frameTimeout;
            }
            if (seen == n) break;
            if (!Alive()) return false;
            if (std::chrono::steady_clock::now() > deadline) {
                Fail("no frame shown for 60 s");
                return false;
            }
            pollfd connection = {ConnectionNumber(dpy), POLLIN, 0};
            poll(&connection, 1, 20);
        }
        figures.framesWaited += n;
        return true;
    }

    // The window's pixels, 0xRRGGBB, row by row; empty if it cannot be read.
    std::vector<std::uint32_t> Shot() {
        std::vector<std::uint32_t> pixels;
        XImage* image = XGetImage(dpy, window, 0, 0, windowWidth, windowHeight, AllPlanes, ZPixmap);
        if (!image) return pixels;
        pixels.resize(static_cast<std::size_t>(windowWidth) * windowHeight);
        for (int y = 0; y < windowHeight; ++y)
            for (int x = 0; x < windowWidth; ++x)
                pixels[static_cast<std::size_t>(y) * windowWidth + x] = XGetPixel(image, x, y) & 0xFFFFFF;
        XDestroyImage(image);
        return pixels;
    }

    static std::uint32_t At(const std::vector<std::uint32_t>& shot, int x, int y) {
        return shot.empty() ? 0xFFFFFFFF : shot[static_cast<std::size_t>(y) * windowWidth + x];
    }

    // The resume button, shown only while paused, is a blue box at (40, 510).
    bool Paused(const std::vector<std::uint32_t>& shot) { return At(shot, 42, 512) == 0x0000FF; }

    static std::uint64_t ViewHash(const std::vector<std::uint32_t>& shot) {
        std::uint64_t h = 1469598103934665603ull;
        for (int y = 0; y < windowHeight; ++y)
            for (int x = 202; x < windowWidth; ++x) h = (h ^ At(shot, x, y)) * 1099511628211ull;
        return h;
    }

    static long ColouredViewPixels(const std::vector<std::uint32_t>& shot) {
        long n = 0;
        for (int y = 0; y < windowHeight; ++y)
            for (int x = 202; x < windowWidth; ++x) n += At(shot, x, y) != 0xFFFFFF;
        return n;
    }

    void MoveTo(int x, int y) {
        XTestFakeMotionEvent(dpy, -1, x, y, CurrentTime);
        ++figures.xEvents;
    }

    // Presses are handled at the cursor's position when the frame reads its
    // events, so every press of one frame lands where the cursor is then.
    void Press(int button, int times = 1) {
        for (int i = 0; i < times; ++i) {
            XTestFakeButtonEvent(dpy, button, True, CurrentTime);
            XTestFakeButtonEvent(dpy, button, False, CurrentTime);
            figures.xEvents += 2;
        }
        XFlush(dpy);
    }

    void ClickAt(int x, int y, int button, int times = 1) {
        MoveTo(x, y);
        Press(button, times);
    }

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    void RandomClickBurst() {
        const std::vector<Rect>& buttons = options.kind == "chain" ? chainButtons : stepButtons;
        int x, y;
        const int where = Uniform(0, 9);
        const Rect& b = buttons[Uniform(0, static_cast<int>(buttons.size()) - 1)];
        if (where < 4) {  // on a button
            x = Uniform(b.left, b.left + b.width);
            y = Uniform(b.top, b.top + b.height);
        } else if (where < 6) {  // 1 to 4 pixels outside one of its edges
            const int gap = Uniform(1, 4);
            const int alongX = Uniform(b.left, b.left + b.width);
            const int alongY = Uniform(b.top, b.top + b.height);
            switch (Uniform(0, 3)) {
                case 0: x = b.left - gap, y = alongY; break;
                case 1: x = b.left + b.width + gap, y = alongY; break;
                case 2: x = alongX, y = b.top - gap; break;
                default: x = alongX, y = b.top + b.height + gap; break;
            }
        } else {  // anywhere in the window
            x = Uniform(0, windowWidth - 1);
            y = Uniform(0, windowHeight - 1);
        }
        x = std::max(0, std::min(windowWidth - 1, x));
        y = std::max(0, std::min(windowHeight - 1, y));
        const int times = Uniform(1, 5);
        static const int mouseButtons[] = {1, 2, 3};
        ClickAt(x, y, mouseButtons[Uniform(0, 2)], times);
        if (runButton.left <= x && x <= runButton.left + runButton.width && runButton.top <= y &&
            y <= runButton.top + runButton.height)
            figures.randomRunPresses += times;
        figures.clicks += times;
        figures.actions += times;
    }

    void RandomKeys() {
        int minCode, maxCode;
        XDisplayKeycodes(dpy, &minCode, &maxCode);
        const int escape = XKeysymToKeycode(dpy, XK_Escape);
        const int count = Uniform(1, 3);
        for (int i = 0; i < count; ++i) {
            int code;
            do code = Uniform(minCode, maxCode);
            while (code == escape);
            XTestFakeKeyEvent(dpy, code, True, CurrentTime);
            XTestFakeKeyEvent(dpy, code, False, CurrentTime);
            figures.xEvents += 2;
            ++figures.keys;
            ++figures.actions;
        }
        XFlush(dpy);
    }

    // A right-button drag from a random point through a few others, some in
    // the view, some over the panel and some beyond the window.
    void RandomDrag() {
        MoveTo(Uniform(0, windowWidth + 100), Uniform(0, windowHeight + 50));
        XTestFakeButtonEvent(dpy, 3, True, CurrentTime);
        ++figures.xEvents;
        if (!WaitFrames(handled)) return;  // a frame has seen the button held here
        const int moves = Uniform(2, 3);
        for (int i = 0; i < moves; ++i) {
            const int kind = Uniform(0, 3);
            if (kind < 2)
                MoveTo(Uniform(201, windowWidth - 1), Uniform(1, windowHeight - 1));
            else if (kind == 2)
                MoveTo(Uniform(0, 200), Uniform(0, windowHeight - 1));
            else
                MoveTo(Uniform(windowWidth, windowWidth + 300), Uniform(0, windowHeight + 200));
            if (!WaitFrames(1)) return;
        }
        XTestFakeButtonEvent(dpy, 3, False, CurrentTime);
        ++figures.xEvents;
        XFlush(dpy);
        ++figures.drags;
        figures.actions += 1;
    }

    // Brings the program to a known state: 300 beads, 20 steps per frame
    // (down to none, then up: the random clicks leave any number), and a
    // freshly started run. From paused, one press of the run button
    // restarts; from running, the first press pauses and the second restarts.
    bool StartFreshRun() {
        ClickAt(beadsPlus10.CentreX(), beadsPlus10.CentreY(), 1, 30);
        const bool chain = options.kind == "chain";
        const Rect& fewer = chain ? stepsMinus10Chain : stepsMinus10Step;
        const Rect& more = chain ? stepsPlus10Chain : stepsPlus10Step;
        if (!WaitFrames(handled)) return false;
        ClickAt(fewer.CentreX(), fewer.CentreY(), 1, 200);
        if (!WaitFrames(handled)) return false;
        ClickAt(more.CentreX(), more.CentreY(), 1, 2);
        if (!WaitFrames(handled)) return false;
        const bool paused = Paused(Shot());
        ClickAt(runButton.CentreX(), runButton.CentreY(), 1, paused ? 1 : 2);
        ++figures.runsStarted;
        return WaitFrames(handled);
    }

    // While a run is on, the view changes from frame to frame: every look
    // over a few frames finds it changed (a look may fall on a stalled frame
    // or on a picture half drawn, and is then taken again).
    bool CheckStillDrawing(const char* when) {
        if (!Alive()) return false;
        for (int attempt = 0; attempt < 50; ++attempt) {
            const std::vector<std::uint32_t> first = Shot();
            if (!WaitFrames(4)) return false;
            const std::vector<std::uint32_t> second = Shot();
            if (first.empty() || second.empty()) break;
            if (!Paused(second) && ColouredViewPixels(second) > 1000 && ViewHash(first) != ViewHash(second)) {
                ++figures.livenessChecks;
                return true;
            }
            if (!Alive()) return false;
        }
        Fail(std::string("the view stopped changing while running, ") + when);
        return false;
    }

    bool WaitForFirstFrame() {
        for (int frame = 0; frame < 300 && WaitFrames(1); ++frame)
            if (At(Shot(), runButton.left + 2, runButton.top + 2) == 0x0000FF) return true;
        if (!Alive()) return false;
        Fail("the panel never appeared");
        return false;
    }

    // The memory the program owns (MemoryOf) is read after every restart;
    // its resident file pages are read beside it and only reported, since
    // they follow the machine's other work: paged out every half second and
    // then less and less often, as on a machine whose memory is nearly full
    // and then less so, chain_growth's rose from 49.1 to 50.8 MB between the
    // start and the middle of the restarts while what it owns stayed within
    // 8 kB. What it owns moves by itself as well:
    // it rises by a few hundred kB for tens of restarts and falls back, and
    // now and then it steps up once by as much as a megabyte and stays (the
    // allocator and the GL driver keep and return blocks). So growth is
    // judged by its floor, the lowest reading over 20 restarts, at the
    // start, in the middle and at the end: a leak raises the floor in both
    // halves of the restarts, a passing rise in neither, a single step in
    // one. The test fails when the floor rose by more than half the limit in
    // each half.
    void MeasureRestarts() {
        if (!StartFreshRun()) return;
        const int warmUp = 50;  // glyph caches and the heap settle first
        const std::size_t floorSpan = 20;
        std::vector<long> readings, fileReadings;
        const auto read = [&] {
            const Memory memory = MemoryOf(pid);
            readings.push_back(memory.ownedKb);
            fileReadings.push_back(memory.fileKb);
        };
        for (int i = 0; i < warmUp + options.restarts && Alive(); ++i) {
            if (i >= warmUp) read();
            if (i > warmUp && (i - warmUp) % 50 == 0)
                std::fprintf(stderr, "monkey: %ld kB owned, %ld kB of files resident after %d restarts\n",
                             readings.back(), fileReadings.back(), i - warmUp);
            // Pause and restart, one pair a frame; should a frame come too
            // soon, it handles two pairs, which makes no difference.
            ClickAt(runButton.CentreX(), runButton.CentreY(), 1, 2);
            ++figures.runsStarted;
            if (!WaitFrames(1)) return;
        }
        if (!WaitFrames(4)) return;
        read();
        if (readings.size() < 3 * floorSpan) return;
        const auto floorFrom = [&](const std::vector<long>& of, std::size_t first) {
            const auto begin = of.begin() + static_cast<std::ptrdiff_t>(first);
            return *std::min_element(begin, begin + static_cast<std::ptrdiff_t>(floorSpan));
        };
        const std::size_t middleFrom = readings.size() / 2 - floorSpan / 2, endFrom = readings.size() - floorSpan;
        const long start = floorFrom(readings, 0);
        const long middle = floorFrom(readings, middleFrom);
        const long end = floorFrom(readings, endFrom);
        figures.rssStartKb = start;
        figures.rssMiddleKb = middle;
        figures.rssEndKb = end;
        figures.fileStartKb = floorFrom(fileReadings, 0);
        figures.fileMiddleKb = floorFrom(fileReadings, middleFrom);
        figures.fileEndKb = floorFrom(fileReadings, endFrom);
        const long half = options.rssLimitKb / 2;
        if (options.rssLimitKb > 0 && middle - start > half && end - middle > half)
            Fail("the floor of the memory it owns rose from " + std::to_string(start) + " kB to " +
                 std::to_string(middle) + " kB and on to " + std::to_string(end) + " kB over " +
                 std::to_string(options.restarts) + " restarts");
        CheckStillDrawing("after the restarts");
    }

    void RandomUse() {
        const long rounds = 10;
        for (long round = 0; round < rounds && Alive(); ++round) {
            const long target = options.events * (round + 1) / rounds;
            while (figures.actions < target && Alive()) {
                const int what = Uniform(0, 99);
                if (what < 4) {
                    RandomDrag();
                } else if (what < 20) {
                    RandomKeys();  // wherever the cursor is: no need to wait for a frame
                } else {
                    RandomClickBurst();
                    if (!WaitFrames(1)) return;
                }
            }
            if (!StartFreshRun()) return;
            CheckStillDrawing(("after round " + std::to_string(round + 1)).c_str());
        }
    }

    bool CloseWithEscape() {
        if (!Alive()) return false;
        MoveTo(500, 300);
        XSetInputFocus(dpy, window, RevertToPointerRoot, CurrentTime);
        const int escape = XKeysymToKeycode(dpy, XK_Escape);
        XTestFakeKeyEvent(dpy, escape, True, CurrentTime);
        XTestFakeKeyEvent(dpy, escape, False, CurrentTime);
        XFlush(dpy);
        for (int i = 0; i < 600; ++i) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
                ++figures.crashes;
                Fail(WIFSIGNALED(status) ? "died of signal " + std::to_string(WTERMSIG(status)) + " on Escape"
                                         : "ended with status " + std::to_string(WEXITSTATUS(status)) + " on Escape");
                return false;
            }
            Sleep(50);
        }
        Fail("did not end within 30 s of Escape");
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
        return false;
    }

    void CheckLog() {
        std::ifstream log(options.log);
        std::string line;
        while (std::getline(log, line))
            if (line.find("Sanitizer") != std::string::npos || line.find("runtime error") != std::string::npos) {
                Fail("sanitizer report: " + line);
                return;
            }
    }

    int Run() {
        dpy = XOpenDisplay(nullptr);
        if (!dpy) {
            std::fprintf(stderr, "monkey: cannot open the display\n");
            return noWindowStatus;
        }
        XSetErrorHandler(IgnoreXErrors);
        int event, error, major, minor;
        if (!XTestQueryExtension(dpy, &event, &error, &major, &minor)) {
            std::fprintf(stderr, "monkey: the display has no XTEST extension\n");
            return 2;
        }
        int damageError;
        if (!XDamageQueryExtension(dpy, &damageEvent, &damageError)) {
            std::fprintf(stderr, "monkey: the display has no Damage extension\n");
            return 2;
        }
        random.seed(options.seed);
        if (!Launch()) return 2;
        window = FindWindow();
        if (!window) {
            Fail("no window titled \"" + options.title + "\"");
        } else {
            XMoveWindow(dpy, window, 0, 0);
            damage = XDamageCreate(dpy, window, XDamageReportNonEmpty);
            XSync(dpy, False);
            if (WaitForFirstFrame()) {
                XSetInputFocus(dpy, window, RevertToPointerRoot, CurrentTime);
                ClickAt(runButton.CentreX(), runButton.CentreY(), 1);  // "Run"
                ++figures.runsStarted;
                if (WaitFrames(handled) && CheckStillDrawing("after the first start")) {
                    RandomUse();
                    if (Alive()) MeasureRestarts();
                }
            }
            CloseWithEscape();
        }
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        CheckLog();
        std::printf(
            "monkey %s: events sent %ld (clicks %ld, keys %ld, right-button drags %ld; %ld X input events), "
            "runs started %ld (plus %ld random presses of the run button), liveness checks %ld, crashes %d, "
            "floor of the memory it owns %ld kB -> %ld kB -> %ld kB over %d restarts (of its files resident "
            "%ld kB -> %ld kB -> %ld kB), frames waited for %ld\n",
            options.kind.c_str(), figures.actions, figures.clicks, figures.keys, figures.drags, figures.xEvents,
            figures.runsStarted, figures.randomRunPresses, figures.livenessChecks, figures.crashes, figures.rssStartKb,
            figures.rssMiddleKb, figures.rssEndKb, options.restarts, figures.fileStartKb, figures.fileMiddleKb,
            figures.fileEndKb, figures.framesWaited);
        XCloseDisplay(dpy);
        if (figures.noWindow) return noWindowStatus;
        return failures.empty() ? 0 : 1;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: Monkey PROGRAM TITLE chain|step [--events N] [--restarts N] "
                     "[--rss-limit-kb N] [--seed N] [--log FILE]\n");
        return 2;
    }
    Driver driver;
    driver.options.program = argv[1];
    driver.options.title = argv[2];
    driver.options.kind = argv[3];
    for (int i = 4; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const char* value = argv[i + 1];
        if (key == "--events")
            driver.options.events = std::atol(value);
        else if (key == "--restarts")
            driver.options.restarts = std::atoi(value);
        else if (key == "--rss-limit-kb")
            driver.options.rssLimitKb = std::atol(value);
        else if (key == "--seed")
            driver.options.seed = static_cast<unsigned>(std::atol(value));
        else if (key == "--log")
            driver.options.log = value;
        else {
            std::fprintf(stderr, "monkey: unknown option %s\n", key.c_str());
            return 2;
        }
    }
    signal(SIGPIPE, SIG_IGN);
    return driver.Run();
}
