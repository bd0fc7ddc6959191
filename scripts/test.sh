#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; meanwhile builds a
# second tree with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-sanitize/), and then runs the tests labelled "sanitize" there. Each
# run ends with CTest's summary; the script exits non-zero on any failure in
# either.
#
# Every window test has a virtual display of its own, which
# scripts/with_display.sh starts for it and ends after it. No test is run
# twice. A window test is run again only when its display itself failed; each such retry is listed
# after the summary, and any retry of another kind fails the script. Both
# trees build with warnings as errors.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" --tests
workers=$(nproc)

unset DISPLAY  # every window test starts a display of its own

status=0
# run_tests BUILD_DIR [ctest options...]
run_tests() {
  local dir=$1
  shift
  export TAVIR_RETRY_LOG="$dir/retries.log"
  : >"$TAVIR_RETRY_LOG"
  (cd "$dir" && ctest --output-on-failure --parallel "$workers" "$@") || status=1
  if [[ -s $TAVIR_RETRY_LOG ]]; then
    echo "Tests run again after a failure of their display ($(basename "$dir")):"
    awk -F'\t' '{ printf "  %s: %s (%s)\n", $2, $3, $1 }' "$TAVIR_RETRY_LOG"
    if awk -F'\t' '$1 != "display"' "$TAVIR_RETRY_LOG" | grep -q .; then
      echo "A test was run again for a reason other than a failed display." >&2
      status=1
    fi
  fi
}

build="$root/build"
sanitize="$root/build-sanitize"

# The sanitized tree builds from the start, at a low priority, beside the
# Release build and then the Release tests: it takes the processors that the
# Release build's last long files and the window tests leave idle. It runs in
# a process group of its own, ended if this script stops early. Its output is
# kept and shown if it fails.
mkdir -p "$sanitize"
setsid -w nice -n 10 "$root/scripts/build.sh" "$sanitize" RelWithDebInfo -DTAVIR_WARNINGS_AS_ERRORS=ON -DTAVIR_SANITIZE=ON \
  -DTAVIR_BUILD_TESTS=ON -DTAVIR_BUILD_BENCHMARKS=OFF -DTAVIR_WINDOW_TESTS=ON >"$sanitize/build.log" 2>&1 &
sanitize_build=$!
trap 'kill -- -"$sanitize_build" 2>/dev/null || true' EXIT

"$root/scripts/build.sh" "$build" Release -DTAVIR_WARNINGS_AS_ERRORS=ON -DTAVIR_BUILD_TESTS=ON \
  -DTAVIR_BUILD_BENCHMARKS=ON -DTAVIR_WINDOW_TESTS=ON -DTAVIR_SLURM_TESTS=ON

run_tests "$build" "$@"

if wait "$sanitize_build"; then
  run_tests "$sanitize" -L sanitize "$@"
else
  cat "$sanitize/build.log" >&2
  echo "The sanitized build failed." >&2
  status=1
fi

exit "$status"
