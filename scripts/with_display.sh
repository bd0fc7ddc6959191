#!/usr/bin/env bash
# Runs a test on a virtual display:  with_display.sh COMMAND [ARGS...]
#
# Under scripts/test.sh every parallel CTest worker has a display of its own:
# the script starts one Xvfb per worker and hands them to CTest as the
# resource "display", and a test that asks for one finds its number in
# CTEST_RESOURCE_GROUP_0_DISPLAY ("id:NUMBER,slots:1"). A test run without
# that (ctest by hand), or whose display no longer answers, starts a display
# of its own.
#
# The command runs once. It runs again, on a fresh display of its own, only
# when the display itself has failed: the command ended with status 3 (what
# the window tests report when their program could not open its window, never
# after a crash) and the display's server no longer answers xdpyinfo. At most
# three runs in all. Every retry is named on stderr and, when TAVIR_RETRY_LOG
# is set, in that file, one line per retry:
#   display <TAB> test <TAB> what happened
# The test's name is TAVIR_TEST_NAME, else the command line.
set -uo pipefail
source "$(dirname "$0")/xvfb.sh"

[[ $# -ge 1 ]] || { echo "usage: with_display.sh COMMAND [ARGS...]" >&2; exit 2; }
# Listing a GoogleTest binary's tests, at build time, draws nothing.
[[ " $* " == *" --gtest_list_tests "* ]] && exec "$@"
name=${TAVIR_TEST_NAME:-$(basename "$1") ${*:2}}
trap stop_xvfb EXIT
trap 'exit 143' TERM INT HUP

note_retry() {
  echo "with_display: $name: $1; running it again on a fresh display" >&2
  if [[ -n "${TAVIR_RETRY_LOG:-}" ]]; then
    printf 'display\t%s\t%s\n' "$name" "$1" >>"$TAVIR_RETRY_LOG"
  fi
}

own_display() { start_xvfb || { echo "with_display: $name: no virtual display could be started" >&2; exit 1; }; }

given=${CTEST_RESOURCE_GROUP_0_DISPLAY:-}
if [[ $given =~ ^id:([0-9]+), ]]; then
  export DISPLAY=":${BASH_REMATCH[1]}"
  if ! display_answers; then
    echo "with_display: $name: display $DISPLAY does not answer; starting one of its own" >&2
    own_display
  fi
else
  own_display
fi

for run in 1 2 3; do
  "$@"
  status=$?
  ((status == 3 && run < 3)) || exit "$status"
  display_answers && exit "$status"
  note_retry "display $DISPLAY stopped answering (run $run ended with status 3)"
  stop_xvfb
  own_display
done
