#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test on one virtual
# display. Ends with CTest's summary; exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build="$root/build"
"$root/scripts/build.sh" "$build" Release
source "$root/scripts/xvfb.sh"
start_xvfb
trap stop_xvfb EXIT
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" "$@"
