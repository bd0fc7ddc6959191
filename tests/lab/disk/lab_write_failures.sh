#!/usr/bin/env bash
# Writes that fail: each run of the table goes into a small tmpfs made here,
# once for every size from one page up to what the run needs, so that the disk
# fills up inside each of its files in turn (replica files, run.json, CSV,
# JSON, PNG and SVG plots, a sweep's files; run.json, the first file, always
# fits in the first page). Whatever the size, the run either
# succeeds with every file whole, or ends with status 1 and one line that
# names the file it could not write; every file left under its final name is
# whole (lab_files_check.py) and no temporary is left. Across the sizes, each
# kind of file in the table's last column must have been the one that failed.
# The plain run leaves the well-mixed model out, to keep the test short; the
# sweep runs it, and its files fail too. Needs root (mount); exits 77
# (skipped) otherwise.
# Usage: lab_write_failures.sh CHAIN_GROWTH_LAB STEP_GROWTH_LAB [ROW]
# ROW (chain or step) runs that row of the table alone, so that the rows can
# run side by side; without it, every row runs.
set -uo pipefail
chain=$1
step=$2
row=${3:-}
check="$(dirname "$0")/../support/lab_files_check.py"
work=$(mktemp -d)
disk="$work/disk"
mkdir -p "$disk"
cleanup() {
  mountpoint -q "$disk" && umount "$disk"
  rm -rf "$work"
}
trap cleanup EXIT
if ! mount -t tmpfs -o size=4k tmpfs "$disk" 2>"$work/err"; then
  echo "skipped: a small tmpfs cannot be mounted here ($(cat "$work/err")); this test needs root"
  exit 77
fi
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

page=4  # kB
# guarded COMMAND...: COMMAND, ended with status 124 if it has not ended by
# itself after 300 s: a guard against a run that hangs, far above what one
# run takes on the most loaded machine (under a second here), not a measure
# of its speed. The test's own time is the sum of some 130 to 160 runs, so
# CTest's bound on the whole is wide (tests/lab/CMakeLists.txt).
guarded() { timeout 300 "$@"; }
# try_size BIN ARGUMENTS SIZE: one run on a disk of SIZE kB, checked; sets
# named_at to the file it could not write ("" after a success) and adds it to
# failed_names.
try_size() {
  local bin=$1 arguments=$2 size=$3 status named what
  rm -rf "${disk:?}"/*
  mount -o remount,size=${size}k "$disk"
  # shellcheck disable=SC2086
  guarded "$bin" $arguments --quiet --out "$disk/run" >"$work/out" 2>"$work/err"
  status=$?
  what="$bin $arguments at ${size} kB"
  named=""
  if [[ $status == 124 ]]; then
    fail "$what: still running after 300 s"
  elif [[ $status == 0 ]]; then
    [[ "$(cd "$disk/run" && find . -type f | sort)" == "$expected" ]] || fail "$what: status 0 with files missing"
  elif [[ $status == 1 ]]; then
    named=$(grep -o "cannot write [^ :]*" "$work/err" | head -1 | sed 's/^cannot write //')
    [[ "$named" == plot ]] && named=$(grep -o "cannot write plot [^ :]*" "$work/err" | head -1 | sed 's/^cannot write plot //')
    if [[ -z "$named" ]] && ! grep -q "cannot create\|No space left" "$work/err"; then
      fail "$what: status 1 without naming the file: $(head -c 300 "$work/err")"
    fi
    [[ -n "$named" && -e "$named" ]] && fail "$what: $named is left under its name after its write failed"
    failed_names+=" ${named##*/}"
  else
    fail "$what: status $status: $(head -c 300 "$work/err")"
  fi
  if [[ -d "$disk/run" ]] && ! guarded python3 "$check" "$disk/run" >"$work/problems"; then
    fail "$what (status $status): damaged files: $(head -5 "$work/problems")"
  fi
  named_at=${named##*/}
}
# program | arguments | kinds of file that must each fail at some size
while IFS='|' read -r program arguments kinds; do
  [[ -z "$program" || "$program" == \#* ]] && continue
  [[ -n "$row" && "$program" != "$row" ]] && continue
  bin=$chain
  [[ "$program" == step ]] && bin=$step
  # What the run needs, measured on a roomy disk.
  mount -o remount,size=64m "$disk"
  rm -rf "${disk:?}"/*
  # shellcheck disable=SC2086
  guarded "$bin" $arguments --quiet --out "$disk/run" || { fail "$program $arguments: the roomy run failed"; continue; }
  expected=$(cd "$disk/run" && find . -type f | sort)
  need=$(du -sk "$disk" | cut -f1)
  failed_names=""
  # Two pages at a time; where the file that failed changes from one size to
  # the next, the page between them too, so that no one-page file is skipped.
  previous=""
  for ((even = 2 * page; even <= need + 2 * page; even += 2 * page)); do
    try_size "$bin" "$arguments" "$even"
    if [[ -n "$previous" && "$named_at" != "$previous" ]]; then
      here=$named_at
      try_size "$bin" "$arguments" $((even - page))
      named_at=$here
    fi
    previous=$named_at
  done
  for kind in $kinds; do
    [[ " $failed_names" == *"$kind"* ]] || fail "$program $arguments: no size made a $kind file fail (failed:$failed_names)"
  done
done <<'TABLE'
chain|--beads 40 --initiators 4 --passes 20 --replicas 2 --snapshot-at 0.2 --plots png,svg --well-mixed off|r0000 series.csv distribution.csv summary.json distribution_at_0.2.csv conversion.png pdi.svg distribution.png distribution.svg
step|--beads 40 --passes 20 --replicas 2 --sweep unbonding=0,50 --plots png|sweep.csv sweep-pdi.png well_mixed.csv
TABLE

if ((failures > 0)); then
  echo "$failures failures"
  exit 1
fi
echo "all write failures handled"
