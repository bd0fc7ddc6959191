#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then builds a second
# tree with AddressSanitizer and UndefinedBehaviorSanitizer (build-sanitize/)
# and runs the tests labelled "sanitize" there. Each run ends with CTest's
# summary; the script exits non-zero on any failure in either.
#
# Every parallel worker has a virtual display of its own: one Xvfb per
# worker, handed to CTest as the resource "display" (scripts/with_display.sh
# puts a test on the one it is given). No test is run twice. A window test
# is run again only when its display itself failed; each such retry is listed
# after the summary, and any retry of another kind fails the script. Both
# trees build with warnings as errors.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
source "$root/scripts/xvfb.sh"
workers=$(nproc)

displays=()
display_pids=()
stop_displays() {
  local pid
  for pid in "${display_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${display_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap stop_displays EXIT
for _ in $(seq 1 "$workers"); do
  start_xvfb
  displays+=("${DISPLAY#:}")
  display_pids+=("$XVFB_PID")
done
unset DISPLAY XVFB_PID  # a test that was given no display starts its own
resources=$(mktemp --suffix=.json)
{
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"display": ['
  for i in "${!displays[@]}"; do
    ((i > 0)) && printf ', '
    printf '{"id": "%s", "slots": 1}' "${displays[$i]}"
  done
  printf ']}]}\n'
} >"$resources"

status=0
# run_tests BUILD_DIR [ctest options...]
run_tests() {
  local dir=$1
  shift
  export TAVIR_RETRY_LOG="$dir/retries.log"
  : >"$TAVIR_RETRY_LOG"
  (cd "$dir" && ctest --output-on-failure --parallel "$workers" --resource-spec-file "$resources" "$@") || status=1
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
"$root/scripts/build.sh" "$build" Release -DTAVIR_WARNINGS_AS_ERRORS=ON -DTAVIR_WINDOW_TESTS=ON
run_tests "$build" "$@"

sanitize="$root/build-sanitize"
"$root/scripts/build.sh" "$sanitize" RelWithDebInfo -DTAVIR_WARNINGS_AS_ERRORS=ON -DTAVIR_SANITIZE=ON -DTAVIR_BUILD_BENCHMARKS=OFF \
  -DTAVIR_WINDOW_TESTS=ON
run_tests "$sanitize" -L sanitize "$@"

rm -f "$resources"
exit "$status"
