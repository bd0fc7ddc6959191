"""The browser pages' figures, in one run: the core's Brownian steps per
second in headless Chromium and natively (with the widest kernels the
processor runs, and with the portable ones that the browser runs,
TAVIR_KERNEL=portable), at 300 and 10,000 beads (the programs' density), as
ratios; the frame rate of each page at its start settings; and the size of
each page's files.

  /usr/bin/python3 bench/web_figures.py BUILD_DIR

BUILD_DIR holds the pages (target web_pages) and the native core
(bench_web_core_MODEL). Speeds are medians of 3 runs, native and browser
interleaved, so that a change in the machine's load falls on both alike.
"""

import math
import os
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser  # noqa: E402

MODELS = ["chain_growth", "step_growth"]
# Beads, and steps to time: a few seconds of work at each size.
SIZES = [(300, 20000), (10000, 1000)]
REPEATS = 3
FRAME_SECONDS = 5


def side(beads):
    return 60 * math.sqrt(beads / 300)


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    dist = os.path.join(build, "web", "dist")
    served = os.path.join(build, "web", "served")
    print("Steps per second (median of %d), Chromium against native:" % REPEATS)
    print("%-13s %6s %12s %12s %7s %12s %7s" % ("model", "beads", "Chromium", "native", "ratio", "portable", "ratio"))
    with Browser() as browser:
        for model in MODELS:
            browser.open("file://" + os.path.join(dist, model + ".html"))
            native = os.path.join(build, "bin", "bench_web_core_" + model)
            for beads, steps in SIZES:
                page_runs, native_runs, portable_runs = [], [], []
                command = [native, str(beads), str(side(beads)), str(steps)]
                portable_env = dict(os.environ, TAVIR_KERNEL="portable")
                for _ in range(REPEATS):
                    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
                    native_runs.append(float(out))
                    out = subprocess.run(command, check=True, capture_output=True, text=True, env=portable_env).stdout
                    portable_runs.append(float(out))
                    page_runs.append(browser.run("return tavir.core.benchmark(arguments[0], arguments[1], arguments[2])",
                                                 beads, side(beads), steps))
                page, here = statistics.median(page_runs), statistics.median(native_runs)
                portable = statistics.median(portable_runs)
                print("%-13s %6d %12.0f %12.0f %7.2f %12.0f %7.2f" % (model, beads, page, here, page / here, portable,
                                                                      page / portable))
        print("\nFrames per second at the start settings (250 steps a frame), over %d s:" % FRAME_SECONDS)
        for model in MODELS:
            browser.open("file://" + os.path.join(dist, model + ".html"))
            browser.driver.find_element("id", "btnGO").click()
            browser.wait_frames(5)
            rate = browser.run(
                "const start = performance.now(), frames = tavir.frames;"
                "return new Promise(done => setTimeout(() => "
                "done((tavir.frames - frames) * 1000 / (performance.now() - start)), arguments[0] * 1000));",
                FRAME_SECONDS,
            )
            print("%-13s %6.1f" % (model, rate))
    print("\nPage sizes, bytes:")
    for model in MODELS:
        single = os.path.getsize(os.path.join(dist, model + ".html"))
        module = sum(os.path.getsize(os.path.join(served, model + ext)) for ext in (".html", ".js", ".wasm"))
        print("%-13s single file %8d   served: %s.wasm %d, with its page and module %d" % (
            model, single, model, os.path.getsize(os.path.join(served, model + ".wasm")), module))
    shared = sum(os.path.getsize(os.path.join(served, name))
                 for name in ("core_api.js", "page.js", "page.css", "sansation.ttf", "sansation.ttf.copyright"))
    print("served, shared by both pages (script, style, font and its notice): %d" % shared)


if __name__ == "__main__":
    main()
