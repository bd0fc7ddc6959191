#!/usr/bin/env bash
# Runs under a small limit on the address space (ulimit -v), once for every
# limit of a table from where the program starts at all up to where it runs
# through: a failed allocation, or a thread the plotting libraries could not
# start, ends the run with status 1 and one line on stderr, never a crash
# (139) or a library's trap (133); no temporary and no lock file is left,
# and every file left is whole (lab_files_check.py). Some limit must end the
# run that way, and some must let it run through.
# A sanitized build reserves terabytes of address space for its shadow
# memory and cannot run under such a limit: the sanitized tree has no such
# test.
# Usage: lab_address_space.sh CHAIN_GROWTH_LAB STEP_GROWTH_LAB
set -uo pipefail
step=$2
check="$(dirname "$0")/../support/lab_files_check.py"
work=$(mktemp -d "${TMPDIR:-/tmp}/lab_address_space.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

args=(--beads 60 --passes 50 --sample-every 5 --replicas 2 --plots png,svg --snapshot-at 0.5 --quiet)
failed=0 finished=0
# From 40 MB, below which the loader itself cannot map the libraries, to
# 200 MB, far above what the run needs, in steps of 16 MB.
for limit in $(seq 40000 16000 200000); do
  out="$work/run$limit"
  (ulimit -v "$limit" && exec "$step" "${args[@]}" --out "$out") 2>"$work/err"
  status=$?
  case $status in
    0) finished=$((finished + 1)) ;;
    1)
      failed=$((failed + 1))
      [[ $(wc -l <"$work/err") == 1 ]] || fail "at $limit kB, not one line: $(cat "$work/err")"
      ;;
    *) fail "at $limit kB, status $status: $(head -c 300 "$work/err")" ;;
  esac
  left=$(find "$out" \( -name '*.tmp*' -o -name run.lock \) 2>/dev/null)
  [[ -z $left ]] || fail "at $limit kB, left behind: $left"
  [[ ! -d $out ]] || python3 "$check" "$out" >"$work/check" || fail "at $limit kB, damaged files: $(cat "$work/check")"
done
((failed > 0)) || fail "no limit of the table ended the run: the table no longer reaches the failures"
((finished > 0)) || fail "no limit of the table let the run through"
echo "$failed limits ended the run with one line, $finished let it through"
((failures == 0))
