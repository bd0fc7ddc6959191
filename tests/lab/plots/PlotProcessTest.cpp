// The drawing process of a plot file: a drawing that ends returns; one that
// throws, dies (as fontconfig dies on memory it did not get) or meets a fatal
// GLib error (a thread GLib could not create) comes back as the failure with
// its reason, the caller going on; and the removal of the temporaries on a
// second stop signal ends a drawing process still running, since it could
// write its temporary again once removed.
#include <gtest/gtest.h>

#include <glib.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <future>
#include <stdexcept>
#include <string>

#include "lab/core/StopState.hpp"
#include "lab/plots/PlotProcess.hpp"

namespace {

// The failure's reason, or "done".
std::string Outcome(const std::function<void()>& draw) {
    try {
        DrawInPlotProcess(draw);
        return "done";
    } catch (const std::runtime_error& error) {
        return error.what();
    }
}

struct DrawingCase {
    const char* name;
    void (*draw)();
    const char* outcome;
};

class PlotProcess : public testing::TestWithParam<DrawingCase> {};

TEST_P(PlotProcess, AFailureComesBackWithItsReasonAndTheCallerGoesOn) {
    EXPECT_EQ(Outcome(GetParam().draw), GetParam().outcome);
    EXPECT_EQ(Outcome([] {}), "done");  // the next plot is drawn
}

// A raised SIGSEGV would be taken by a sanitizer: SIGABRT stands for a crash.
INSTANTIATE_TEST_SUITE_P(
    Drawings, PlotProcess,
    testing::Values(DrawingCase{"Drawn", [] {}, "done"},
                    DrawingCase{"Throws", [] { throw std::runtime_error("no room for the legend"); },
                                "no room for the legend"},
                    DrawingCase{"Dies", [] { std::abort(); }, "the drawing process was killed by signal 6 (Aborted)"},
                    DrawingCase{"GLibError",
                                [] {
                                    g_error("creating thread '%s': %s", "[pango] FcInit",
                                            "Resource temporarily unavailable");
                                },
                                "creating thread '[pango] FcInit': Resource temporarily unavailable"}),
    [](const testing::TestParamInfo<DrawingCase>& param) { return param.param.name; });

TEST(PlotProcessRun, DrawsInAnotherProcessAndChangesNothingOfTheCaller) {
    const pid_t caller = getpid();
    int changed = 0;
    EXPECT_EQ(Outcome([&] {
                  changed = 1;
                  if (getpid() == caller) throw std::runtime_error("drawn in the caller's process");
              }),
              "done");
    EXPECT_EQ(changed, 0);
}

TEST(PlotProcessRun, RemovingTheTemporariesEndsTheDrawingProcess) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The drawing says its process number, then waits for ever.
    auto drawing = std::async(std::launch::async, [&] {
        return Outcome([&] {
            const pid_t self = getpid();
            if (write(ready[1], &self, sizeof self) != sizeof self) std::abort();
            for (;;) pause();
        });
    });
    pid_t drawer = 0;
    ASSERT_EQ(read(ready[0], &drawer, sizeof drawer), static_cast<ssize_t>(sizeof drawer));
    // The caller notes its drawing process just after starting it: until
    // then the removal has no process to end, so it is made again until the
    // process is gone (ended and reaped, not even a zombie), which it never
    // is otherwise.
    bool gone = false;
    for (int tries = 0; tries < 1000 && !gone; ++tries) {
        RemoveTemporaryFile();
        gone = kill(drawer, 0) == -1 && errno == ESRCH;
        if (!gone) usleep(10000);
    }
    EXPECT_TRUE(gone);
    const std::string outcome = drawing.get();
    EXPECT_NE(outcome, "done");
    close(ready[0]);
    close(ready[1]);
}

}  // namespace
