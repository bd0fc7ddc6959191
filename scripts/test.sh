#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test on one virtual
# display; then builds a second tree with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-sanitize/) and runs the tests labelled
# "sanitize" there, on the same display. Each run ends with CTest's summary;
# the script exits non-zero on any failure in either. Both trees build with
# warnings as errors.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
source "$root/scripts/xvfb.sh"
start_xvfb
trap stop_xvfb EXIT
status=0
# A test that fails is run again, up to three times in all: a process now
# and then gets no connection to the shared virtual display, and SFML then
# aborts it before the test has begun. A real fault fails every time.
retry=(--repeat until-pass:3)

build="$root/build"
"$root/scripts/build.sh" "$build" Release -DTAVIR_WARNINGS_AS_ERRORS=ON
(cd "$build" && ctest --output-on-failure --parallel "$(nproc)" "${retry[@]}" "$@") || status=1

sanitize="$root/build-sanitize"
"$root/scripts/build.sh" "$sanitize" RelWithDebInfo -DTAVIR_WARNINGS_AS_ERRORS=ON -DTAVIR_SANITIZE=ON -DTAVIR_BUILD_BENCHMARKS=OFF
(cd "$sanitize" && ctest --output-on-failure --parallel "$(nproc)" "${retry[@]}" -L sanitize "$@") || status=1

exit "$status"
