#pragma once

#include <functional>

// A plot file is drawn in a copy of the run's process of its own (fork),
// which ends when the plot is drawn. The plotting libraries (PLplot, Cairo,
// Pango, fontconfig) end their process when they cannot allocate or start a
// thread: GLib stops it with a trap on a thread it could not create,
// fontconfig crashes on memory it did not get. Drawn apart, such a failure
// loses the one plot: the run ends with one line saying so, its lock and its
// temporaries removed, instead of dying with them. The copy holds the plot's
// data as the run does, so nothing needs to be sent to it.
//
// The copy ignores the stop signals, which the run acts on (a plot in
// progress is finished and then not committed), and ends with the run,
// however the run ends; a second signal's removal of the temporaries ends it
// first (StopState.hpp).

// Calls `draw` in a copy of this process and waits for it to end. Throws
// std::runtime_error with the message of what `draw` threw, the library's
// fatal message, or how the copy ended ("the drawing process was killed by
// signal 11 (Segmentation fault)").
void DrawInPlotProcess(const std::function<void()>& draw);
