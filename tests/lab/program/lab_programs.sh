#!/usr/bin/env bash
# The two lab programs run as a user runs them: options, exit statuses, the
# files they leave, determinism and an interrupted run.
# Usage: lab_programs.sh CHAIN_GROWTH_LAB STEP_GROWTH_LAB
set -uo pipefail
chain=$1
step=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# --- Option errors: program | arguments | exit status | part of the one line on stderr
# A small world keeps the accepted cases quick.
while IFS='|' read -r program arguments status fragment; do
  [[ -z "$program" || "$program" == \#* ]] && continue
  bin=$chain
  [[ "$program" == step ]] && bin=$step
  # shellcheck disable=SC2086
  "$bin" $arguments --out "$work/errors" --quiet >"$work/out" 2>"$work/err"
  got=$?
  lines=$(wc -l <"$work/err")
  if [[ "$got" != "$status" ]]; then
    fail "$program $arguments: exit $got, expected $status ($(head -c 300 "$work/err"))"
  elif [[ "$lines" != 1 ]]; then
    fail "$program $arguments: $lines lines on stderr, expected 1: $(head -c 300 "$work/err")"
  elif ! grep -qF -- "$fragment" "$work/err"; then
    fail "$program $arguments: stderr lacks '$fragment': $(cat "$work/err")"
  fi
  [[ -e "$work/errors" ]] && [[ "$status" == 2 ]] && fail "$program $arguments: a usage error created the output folder"
  rm -rf "$work/errors"
done <<'TABLE'
chain|--bogus 1|2|--bogus
chain|--beads 3x|2|3x
chain|--beads 2.5|2|2.5
chain|--beads -5|2|--beads
chain|--beads 0|2|--beads
chain|--replicas 0|2|--replicas
chain|--passes 0|2|--passes
chain|--passes 1e3|2|1e3
chain|--sample-every 0|2|--sample-every
chain|--seed -1|2|-1
chain|--seed 12abc|2|12abc
chain|--initiators -1|2|--initiators
chain|--initiators 301|2|--initiators
chain|--beads 10 --initiators 11|2|--initiators
chain|--energy nan|2|--energy
chain|--energy inf|2|--energy
chain|--energy -1|2|--energy
chain|--energy 5x|2|5x
chain|--termination nan|2|--termination
chain|--termination -3|2|--termination
chain|--max-angle inf|2|--max-angle
chain|--angles maybe|2|maybe
chain|--box 0|2|--box
chain|--box -4|2|--box
chain|--box nan|2|--box
chain|--beads 3000 --box 60|2|random placement cannot finish above 0.45
chain|--until-conversion 1.5|2|--until-conversion
chain|--until-conversion nan|2|--until-conversion
chain|--snapshot-at 0.5,x|2|--snapshot-at
chain|--snapshot-at 2|2|--snapshot-at
chain|--plots gif|2|--plots
chain|--unbonding 5|2|--unbonding
step|--unbonding 101|2|--unbonding
step|--unbonding -1|2|--unbonding
step|--unbonding nan|2|--unbonding
step|--initiators 5|2|--initiators
step|--beads 2000 --box 50|2|random placement cannot finish
TABLE

# Output folders that cannot be used are runtime failures, before any work.
mkdir -p "$work/full" && touch "$work/full/keep"
"$chain" --beads 20 --initiators 2 --passes 2 --replicas 1 --plots none --out "$work/full" 2>"$work/err"
[[ $? == 1 ]] || fail "a non-empty folder was not refused with status 1"
grep -q "not empty" "$work/err" || fail "non-empty folder: $(cat "$work/err")"
"$chain" --beads 20 --initiators 2 --passes 2 --replicas 1 --plots none --out "$work/full" --force --quiet ||
  fail "--force did not write into a non-empty folder"
[[ -f "$work/full/summary.json" && -f "$work/full/keep" ]] || fail "--force run left no summary"
touch "$work/plainfile"
"$step" --beads 20 --passes 2 --replicas 1 --out "$work/plainfile/sub" 2>"$work/err"
[[ $? == 1 ]] || fail "an output folder inside a file was not refused with status 1"
mkdir -p "$work/locked" && chmod 500 "$work/locked"
if [[ ! -w "$work/locked" ]]; then  # root writes anywhere
  "$step" --beads 20 --passes 2 --replicas 1 --out "$work/locked/out" 2>"$work/err"
  [[ $? == 1 ]] || fail "an unwritable folder was not refused with status 1"
fi

# --- Help: every option with its default, on stdout, status 0.
for bin in "$chain" "$step"; do
  "$bin" --help >"$work/help" 2>"$work/err" || fail "$bin --help failed"
  for option in beads box energy passes until-conversion sample-every replicas seed out plots snapshot-at progress quiet force; do
    grep -q -- "--$option" "$work/help" || fail "$bin --help lacks --$option"
  done
  grep -q -- "--beads INT=300" "$work/help" || fail "$bin --help does not show the default of --beads"
  grep -q -- "--energy FLOAT=50" "$work/help" || fail "$bin --help does not show the default of --energy"
done
grep -q -- "--initiators INT=5" <("$chain" --help) || fail "chain_growth_lab --help lacks --initiators with its default"
grep -q -- "--termination FLOAT=0" <("$chain" --help) || fail "chain_growth_lab --help lacks --termination"
grep -q -- "--angles" <("$chain" --help) || fail "chain_growth_lab --help lacks --angles"
grep -q -- "--max-angle FLOAT=90" <("$chain" --help) || fail "chain_growth_lab --help lacks --max-angle"
grep -q -- "--unbonding FLOAT=0" <("$step" --help) || fail "step_growth_lab --help lacks --unbonding"

# --- Determinism: the same options write the same bytes; another seed differs.
data_files() { (cd "$1" && find . -type f \( -name '*.csv' -o -name '*.json' \) | sort); }
run_small() {  # program, seed, folder
  "$1" --beads 60 --initiators 6 --energy 0 --termination 50 --passes 30 --sample-every 5 --replicas 3 \
    --seed "$2" --snapshot-at 0.3,0.5 --plots none --quiet --out "$3"
}
run_small "$chain" 5 "$work/a" || fail "chain run a failed"
run_small "$chain" 5 "$work/b" || fail "chain run b failed"
run_small "$chain" 6 "$work/c" || fail "chain run c failed"
[[ "$(data_files "$work/a")" == "$(data_files "$work/b")" ]] || fail "runs with one seed wrote different file sets"
[[ -n "$(data_files "$work/a" | grep replicas/r00002.json)" ]] || fail "no file for replica 2"
for f in $(data_files "$work/a"); do
  cmp -s "$work/a/$f" "$work/b/$f" || fail "$f differs between two runs with the same seed"
done
cmp -s "$work/a/series.csv" "$work/c/series.csv" && fail "another seed gave the same series.csv"
jq -e '.seed == 5 and .complete == true and .settings.initiators == 6 and (.version | length > 0)' \
  "$work/a/summary.json" >/dev/null || fail "summary.json lacks seed, settings or version"
for i in 0 1 2; do
  grep -q "^$i,30," "$work/a/series.csv" || fail "series.csv has no final row for replica $i"
done

"$step" --beads 60 --unbonding 40 --passes 20 --replicas 2 --seed 3 --plots none --quiet --out "$work/s1" || fail "step run failed"
"$step" --beads 60 --unbonding 40 --passes 20 --replicas 2 --seed 3 --plots none --quiet --out "$work/s2" || fail "step run failed"
for f in series.csv distribution.csv summary.json; do
  cmp -s "$work/s1/$f" "$work/s2/$f" || fail "step growth $f differs between two runs with the same seed"
done

# --- Plots in both formats, and a distribution file per snapshot.
"$chain" --beads 60 --initiators 6 --energy 0 --termination 50 --passes 30 --replicas 2 --snapshot-at 0.3 \
  --plots png,svg --quiet --out "$work/plots" || fail "run with plots failed"
for name in conversion pdi distribution; do
  size=$(identify -format '%wx%h' "$work/plots/$name.png" 2>/dev/null)
  [[ "$size" == 800x600 ]] || fail "$name.png does not decode as 800x600 (got '$size')"
  grep -q "<svg" "$work/plots/$name.svg" 2>/dev/null || fail "$name.svg is not SVG"
done
[[ -f "$work/plots/distribution_at_0.3.csv" ]] || fail "no distribution file for the snapshot at 0.3"
if [[ $(jq '.snapshots[0].replicas_reached' "$work/plots/summary.json") -gt 0 ]]; then
  for format in png svg; do
    [[ -f "$work/plots/distribution_at_0.3.$format" ]] || fail "no distribution_at_0.3.$format for a snapshot reached"
  done
fi
jq -e '.snapshots[0].target == 0.3 and .snapshots[0].file == "distribution_at_0.3.csv"' "$work/plots/summary.json" \
  >/dev/null || fail "summary.json does not list the snapshot"
jq -e '.theory.law.law == "geometric from 2" and (.theory.distance.verdict | type == "string")' \
  "$work/plots/summary.json" >/dev/null || fail "summary.json lacks the theory comparison"
head -1 "$work/plots/distribution.csv" | grep -q theory_number_fraction || fail "distribution.csv lacks the theory column"
jq -e '.seed == 1 and .settings.beads == 60 and (.version | length > 0) and (.run_id | test("^[0-9a-f]{16}$"))' \
  "$work/plots/summary.json" >/dev/null || fail "summary.json lacks the run's seed, settings, version or run_id"
run_id=$(jq -r .run_id "$work/plots/summary.json")
for f in series.csv distribution.csv distribution_at_0.3.csv; do
  head -1 "$work/plots/$f" | grep -q ',run_id$' || fail "$f has no run_id column last: $(head -1 "$work/plots/$f")"
  ids=$(tail -n +2 "$work/plots/$f" | awk -F, '{ print $NF }' | sort -u)
  [[ -z "$ids" || "$ids" == "$run_id" ]] || fail "$f rows name run '$ids', summary.json $run_id"
done
# Every file loads with no options: header first, one type per column.
python3 "$(dirname "$0")/../support/lab_files_check.py" "$work/plots" || fail "the files of a run do not load as they are"

# --- The end of a run: its headline figures beside the theory on stderr,
# none with --quiet.
"$step" --beads 60 --passes 20 --replicas 2 --plots none --out "$work/table" 2>"$work/err" || fail "step run failed"
# Two replicas are too few for a verdict, and the end says how many it needs.
for row in "theory: Flory most-probable" "well-mixed" "conversion" "X_n" "X_w" "PDI" \
  "final distribution against the theory" "no verdict from 2 box replicas: a verdict needs 8 or more"; do
  grep -qF -- "$row" "$work/err" || fail "the end of a run lacks '$row': $(cat "$work/err")"
done
"$step" --beads 60 --passes 20 --replicas 2 --plots none --quiet --out "$work/table-quiet" 2>"$work/err" ||
  fail "quiet step run failed"
[[ -s "$work/err" ]] && fail "--quiet printed: $(cat "$work/err")"

# --- Interrupted: SIGINT stops at the next pass; only complete files remain,
# and the summary says the run is incomplete.
"$step" --beads 300 --passes 1000000 --replicas 4 --jobs 1 --plots none --quiet --out "$work/stopped" 2>"$work/err" &
pid=$!
for _ in $(seq 1 100); do
  [[ -d "$work/stopped" ]] && break
  sleep 0.1
done
sleep 1
kill -INT "$pid"
wait "$pid"
status=$?
[[ "$status" == 130 ]] || fail "interrupted run ended with $status, expected 130"
[[ -z "$(find "$work/stopped" -name '*.tmp*')" ]] || fail "interrupted run left temporary files"
jq -e '.complete == false and .replicas_complete == 0 and .replicas_done == 1' "$work/stopped/summary.json" >/dev/null ||
  fail "interrupted summary.json: $(jq -c '{complete, replicas_done, replicas_complete}' "$work/stopped/summary.json")"
for f in $(data_files "$work/stopped"); do
  [[ "$f" == *.json ]] && ! jq -e . "$work/stopped/$f" >/dev/null && fail "$f is not whole JSON"
done
jq -e '.result.complete == false and .result.passes > 0' "$work/stopped/replicas/r00000.json" >/dev/null ||
  fail "the stopped replica's file does not say it is incomplete"
[[ $(tail -n +2 "$work/stopped/series.csv" | wc -l) -ge 2 ]] || fail "interrupted series.csv has no samples"

if [[ $failures -ne 0 ]]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "all lab program checks passed"
