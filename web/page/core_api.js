// The model core's calls (TavirCore, the WebAssembly module of one program)
// as the page makes them; Node.js runs the same calls in the tests.
"use strict";

function TavirPageCore(module) {
  const m = module;
  const text = (pointer) => m.UTF8ToString(pointer);
  // Calls f with a copy of the string s in the module's memory.
  const withString = (s, f) => {
    const size = m.lengthBytesUTF8(s) + 1;
    const pointer = m._malloc(size);
    m.stringToUTF8(s, pointer, size);
    try {
      return f(pointer);
    } finally {
      m._free(pointer);
    }
  };
  return {
    // Builds the panel and reads the address's seed (null: none given).
    // Returns the line to show when the seed was refused, or "".
    start: (seedText) =>
      withString(seedText === null ? "" : String(seedText), (p) => text(m._tavir_page_start(seedText === null ? 0 : 1, p))),
    title: () => text(m._tavir_page_title()),
    seed: () => text(m._tavir_page_seed()),
    panel: () => JSON.parse(text(m._tavir_page_panel())),
    // A press of the button with that ID ("" for none), then the panel's refresh.
    press: (id) => withString(id, (p) => m._tavir_page_press(p) === 1),
    frame: (rightHeld, x, y) => m._tavir_page_frame(rightHeld ? 1 : 0, x | 0, y | 0),
    // The beads to draw: centres (x, y in window pixels) and fills (0xRRGGBB).
    beads: () => {
      const count = m._tavir_page_bead_count();
      const centres = m._tavir_page_bead_centres() >> 2;
      const fills = m._tavir_page_bead_fills() >> 2;
      return {
        count,
        centres: m.HEAPF32.subarray(centres, centres + 2 * count),
        fills: m.HEAPU32.subarray(fills, fills + count),
      };
    },
    steps: () => m._tavir_page_steps(),
    fingerprint: () => text(m._tavir_page_fingerprint()),
    state: () => JSON.parse(text(m._tavir_page_state())),
    benchmark: (beads, side, steps) => m._tavir_page_benchmark(beads, side, steps),
  };
}

if (typeof module !== "undefined" && module.exports) module.exports = TavirPageCore;
