#pragma once

#include <cstdint>

// The page's core as its script calls it (exported from the WebAssembly
// module by these names; built natively too, for the tests). Strings are
// UTF-8; a returned string stays valid until the next call of the same
// function.
extern "C" {

// Builds the panel and reads the address's seed (seedGiven: whether the
// address has one). Returns the line to show when the seed was refused, or an
// empty string.
const char* tavir_page_start(int seedGiven, const char* seedText);
const char* tavir_page_title();
// The seed the address gave, in decimal, or an empty string when the page
// runs unseeded.
const char* tavir_page_seed();

// The panel as JSON: {"buttons": [{"id", "caption", "left", "top", "width",
// "height", "fitted", "visible"}...], "labels": [{"id", "text", "x", "y",
// "size", "color", "visible"}...]}, in creation order.
const char* tavir_page_panel();

// A press of the button with that ID, then the panel's refresh, as after a
// mouse press on the desktop; an unknown or hidden ID presses nothing but
// still refreshes. Returns 1 when a button was pressed.
int tavir_page_press(const char* buttonID);

// One frame: the pointer's state (right button held, position in window
// pixels), then the run's steps.
void tavir_page_frame(int rightHeld, int mouseX, int mouseY);

// The canvas's beads after the last frame: their count, centres (2 floats
// each, window pixels) and fills (0xRRGGBB).
int tavir_page_bead_count();
const float* tavir_page_bead_centres();
const std::uint32_t* tavir_page_bead_fills();

// Brownian steps since the last start or restart.
double tavir_page_steps();

// The world's fingerprint, 16 hexadecimal digits.
const char* tavir_page_fingerprint();

// The state a test reads, as JSON: the run (seeded, seed, running, steps
// since the start, shift), the world's chances and angle switch, and every
// bead (x, y, next and prev by index or -1, active, chainID).
const char* tavir_page_state();

// Brownian steps per second of a fresh world of `beads` beads in a box of
// side `side`, stepped `steps` times on the programs' schedule (a reaction
// pass after every 100th step) at the model's default settings.
double tavir_page_benchmark(int beads, double side, int steps);
}
