#!/usr/bin/env bash
# Runs a test on a virtual display:  with_display.sh COMMAND [ARGS...]
#
# Every test gets a display of its own: a fresh Xvfb, started for it and
# ended when it ends, so that no two tests (run side by side by CTest) ever
# share a display.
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

own_display

for run in 1 2 3; do
  "$@"
  status=$?
  ((status == 3 && run < 3)) || exit "$status"
  display_answers && exit "$status"
  note_retry "display $DISPLAY stopped answering (run $run ended with status 3)"
  stop_xvfb
  own_display
done
