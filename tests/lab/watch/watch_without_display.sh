#!/usr/bin/env bash
# --watch without a display: one line on stderr that says so, exit status 1,
# and nothing written, not even the output folder; a run without --watch
# needs no display.
#   watch_without_display.sh LAB_PROGRAM...
set -uo pipefail
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
for program in "$@"; do
  name=$(basename "$program")
  for display in unset ":99999"; do
    if [[ $display == unset ]]; then
      env -u DISPLAY "$program" --watch --out "$tmp/out" --passes 5 --replicas 2 >"$tmp/stdout" 2>"$tmp/stderr"
    else
      DISPLAY=$display "$program" --watch --out "$tmp/out" --passes 5 --replicas 2 >"$tmp/stdout" 2>"$tmp/stderr"
    fi
    status=$?
    lines=$(wc -l <"$tmp/stderr")
    if ((status != 1)) || ((lines != 1)) || ! grep -q "^$name: --watch needs a display" "$tmp/stderr" ||
      [[ -s $tmp/stdout || -e $tmp/out ]]; then
      echo "FAIL: $name --watch, DISPLAY $display: status $status, stderr:" >&2
      cat "$tmp/stderr" >&2
      [[ -e $tmp/out ]] && echo "and it wrote $tmp/out" >&2
      failed=1
    fi
    rm -rf "$tmp/out"
  done
  if ! env -u DISPLAY "$program" --out "$tmp/out" --passes 5 --replicas 2 --plots none --quiet; then
    echo "FAIL: $name without --watch and without a display: status $?" >&2
    failed=1
  fi
  rm -rf "$tmp/out"
done
((failed == 0)) && echo "PASS"
exit $failed
