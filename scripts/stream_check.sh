#!/usr/bin/env bash
# The long proof of the random stream: builds random_stream_check in a
# Release tree and compares VALUES values (default 10^9) of the program's
# stream with the standard library's, from five seeds. The test command runs
# the same program over 10^7. Usage: stream_check.sh [VALUES] [BUILD_DIR]
# (default build-stream). About a minute per 10^9 values on one processor.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
values=${1:-1000000000}
build=${2:-$root/build-stream}
"$root/scripts/setup.sh" --tests
options=()
[[ -f "$build/CMakeCache.txt" ]] || options=(-DTAVIR_BUILD_BENCHMARKS=OFF -DTAVIR_WINDOW_TESTS=OFF)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${options[@]}" >/dev/null
cmake --build "$build" --target random_stream_check >/dev/null
time "$build/bin/random_stream_check" "$values"
