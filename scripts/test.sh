#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; meanwhile builds a
# second tree with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-sanitize/), and runs the tests labelled "sanitize" there as soon as
# it is built, beside the Release tests. Each run ends with CTest's summary
# (the sanitized tree's after the Release tree's), then the times of the
# phases on the wall clock; the script exits non-zero on any failure in
# either.
#
# Every window test has a virtual display of its own, which
# scripts/with_display.sh starts for it and ends after it. No test is run
# twice. A window test is run again only when its display itself failed; each such retry is listed
# after the summary, and any retry of another kind fails the script. Both
# trees build with warnings as errors.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
started=$(date +%s)
"$root/scripts/setup.sh" --tests
set_up=$(($(date +%s) - started))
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

# The wall-clock times of the phases, as "phase<TAB>seconds from the start",
# one file per tree, printed at the end.
stamp() { printf '%s\t%s\n' "$2" $(($(date +%s) - started)) >>"$1/phases.tsv"; }
# The end of a tree's configure step: when it wrote build.ninja.
stamp_configured() { printf '%s\t%s\n' "$2" $(($(stat -c %Y "$1/build.ninja") - started)) >>"$1/phases.tsv"; }
export -f run_tests stamp stamp_configured
export started workers

mkdir -p "$build" "$sanitize"
: >"$sanitize/phases.tsv"
printf 'set-up done\t%s\n' "$set_up" >"$build/phases.tsv"

# The sanitized tree builds from the start, at a low priority, beside the
# Release build: it takes the processors that the Release build's last long
# files leave idle. The kernel shares the processors evenly between sessions
# (autogroups) whatever the nice value of their processes, so the session
# lowers its own share as well (/proc/PID/autogroup); once the Release tree
# is built, it gets its even share back. Its tests start as soon as it is
# built and run beside the Release tests, in the time the window tests and
# the monkeys leave idle. The whole of it runs in a process group of its
# own, ended if this script stops early. Its output is kept, and shown after
# the Release tree's.
setsid -w bash -c '
  root=$1 dir=$2
  shift 2
  echo 10 >/proc/self/autogroup 2>/dev/null || true
  if ! nice -n 10 "$root/scripts/build.sh" "$dir" RelWithDebInfo -DTAVIR_WARNINGS_AS_ERRORS=ON -DTAVIR_SANITIZE=ON \
    -DTAVIR_BUILD_TESTS=ON -DTAVIR_BUILD_BENCHMARKS=OFF -DTAVIR_WINDOW_TESTS=ON >"$dir/build.log" 2>&1; then
    cat "$dir/build.log"
    echo "The sanitized build failed."
    exit 1
  fi
  stamp_configured "$dir" "sanitized tree configured"
  stamp "$dir" "sanitized tree built"
  status=0
  run_tests "$dir" -L sanitize "$@"
  stamp "$dir" "sanitized tests done"
  exit "$status"
' sanitized "$root" "$sanitize" "$@" >"$sanitize/test.log" 2>&1 &
sanitized=$!
trap 'kill -- -"$sanitized" 2>/dev/null || true' EXIT

"$root/scripts/build.sh" "$build" Release -DTAVIR_WARNINGS_AS_ERRORS=ON -DTAVIR_BUILD_TESTS=ON \
  -DTAVIR_BUILD_BENCHMARKS=ON -DTAVIR_WINDOW_TESTS=ON -DTAVIR_SLURM_TESTS=ON
stamp_configured "$build" "Release tree configured"
stamp "$build" "Release tree built"
# The kernel takes one such change a tenth of a second, across the machine,
# from a process without privileges; a refused change is asked for once more.
echo 0 >"/proc/$sanitized/autogroup" 2>/dev/null || { sleep 0.2 && echo 0 >"/proc/$sanitized/autogroup"; } 2>/dev/null ||
  true

run_tests "$build" "$@"
stamp "$build" "Release tests done"

echo "The sanitized tree (build-sanitize/):"
wait "$sanitized" || status=1
cat "$sanitize/test.log"

echo "Minutes:seconds from the start, on $workers processors:"
sort -t$'\t' -k2,2n "$build/phases.tsv" "$sanitize/phases.tsv" |
  awk -F'\t' '{ printf "  %-26s %d:%02d\n", $1, $2 / 60, $2 % 60 }'

exit "$status"
