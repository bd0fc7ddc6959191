// The page's core natively, timed as the page times it in the browser
// (tavir_page_benchmark): Brownian steps per second of a fresh world at the
// panel's start settings, on the programs' schedule. The native half of
// bench/web_figures.py.
//
//   bench_web_core_MODEL BEADS SIDE STEPS
#include <cstdio>
#include <cstdlib>

#include "web/PageApi.hpp"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s BEADS SIDE STEPS\n", argv[0]);
        return 2;
    }
    const int beads = std::atoi(argv[1]);
    const double side = std::atof(argv[2]);
    const int steps = std::atoi(argv[3]);
    std::printf("%.1f\n", tavir_page_benchmark(beads, side, steps));
    return 0;
}
