#!/usr/bin/env bash
# A run's hold on its folder, its signals, its worker processes and its
# numbers, tried as a user (or an attacker) tries them: the programs as
# processes, their files compared byte for byte.
#   lab_runs.sh CHAIN_GROWTH_LAB STEP_GROWTH_LAB CASE
# Each case works in a scratch folder of its own and removes it when it passes.
set -euo pipefail
chain=$1
step=$2
case_name=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/lab_runs.XXXXXX")
cd "$work"

fail() {
  echo "FAIL ($case_name): $*" >&2
  echo "(files left in $work)" >&2
  exit 1
}

# The data files of two run folders are the same, byte for byte (plots left
# out: their bytes belong to the plotting library).
same_data() {
  diff -r -x '*.png' -x '*.svg' "$1" "$2" >/dev/null || {
    diff -r -x '*.png' -x '*.svg' "$1" "$2" | head -20 >&2
    fail "$1 and $2 differ"
  }
}

no_temporaries() {
  local left
  left=$(find "$1" -name '*.tmp*')
  [[ -z "$left" ]] || fail "temporary files left behind: $left"
}

small_step=(--beads 60 --passes 20 --sample-every 5 --quiet)

case "$case_name" in
force_over_sweep)
  # A plain run with --force over a sweep's folder keeps only its own files,
  # and the user's.
  "$step" "${small_step[@]}" --sweep unbonding=0,50,100 --replicas 3 --plots png --out run
  touch run/notes.txt run/unbonding=50/mine.dat
  plain=(--beads 60 --passes 20 --sample-every 5 --plots none --replicas 2)
  "$step" "${plain[@]}" --quiet --out fresh
  set +e
  "$step" "${small_step[@]}" --replicas 2 --plots none --out run 2>err.txt
  status=$?
  set -e
  [[ $status == 1 ]] || fail "a run into a sweep's folder without --force ended with $status"
  grep -qF "run is not empty (--force empties it" err.txt || fail "$(cat err.txt)"
  "$step" "${plain[@]}" --force --out run 2>err.txt ||
    fail "the forced run failed: $(cat err.txt)"
  grep -qF "step_growth_lab: --force: removed from run: run.json, sweep-pdi.png, sweep.csv, 3 setting folders (unbonding=0, unbonding=100, unbonding=50), 9 replica files" err.txt ||
    fail "--force does not say what it removed: $(cat err.txt)"
  [[ -f run/notes.txt && -f run/unbonding=50/mine.dat ]] || fail "--force removed a file of the user's"
  [[ ! -e run/unbonding=0 && ! -e run/unbonding=100 ]] || fail "--force left an earlier setting's folder"
  rm run/notes.txt run/unbonding=50/mine.dat
  rmdir run/unbonding=50
  same_data fresh run
  ;;

force_over_larger_run)
  # Fewer replicas over a run of more: the extra replica files go, and --force
  # says so; the result is the smaller run's alone.
  "$step" "${small_step[@]}" --replicas 5 --snapshot-at 0.5 --plots svg --out run
  plain=(--beads 60 --passes 20 --sample-every 5 --plots none --replicas 2)
  "$step" "${plain[@]}" --quiet --out fresh
  "$step" "${plain[@]}" --force --out run 2>err.txt
  grep -qF "distribution_at_0.5.csv" err.txt || fail "--force does not name the snapshot file: $(cat err.txt)"
  grep -qF "pdi.svg" err.txt || fail "--force does not name the plots: $(cat err.txt)"
  grep -qF "5 replica files" err.txt || fail "--force does not count the replica files: $(cat err.txt)"
  same_data fresh run
  ;;

concurrent_runs)
  # Two runs started together into one folder: exactly one proceeds, the
  # other is refused, and the folder holds exactly the run that proceeded.
  args=(--beads 60 --passes 100 --replicas 4 --plots none --quiet)
  "$step" "${args[@]}" --out reference
  for trial in $(seq 1 40); do
    rm -rf out
    "$step" "${args[@]}" --out out 2>err1.txt &
    first=$!
    "$step" "${args[@]}" --out out 2>err2.txt &
    second=$!
    set +e
    wait "$first"
    status1=$?
    wait "$second"
    status2=$?
    set -e
    [[ "$status1$status2" == 01 || "$status1$status2" == 10 ]] ||
      fail "trial $trial: the two runs ended with $status1 and $status2: $(cat err1.txt err2.txt)"
    refusal=$(cat err1.txt err2.txt)
    [[ $(wc -l <<<"$refusal") == 1 ]] || fail "trial $trial: not one line: $refusal"
    grep -qE "out is in use by another run|out is not empty" <<<"$refusal" ||
      fail "trial $trial: $refusal"
    [[ ! -e out/run.lock ]] || fail "trial $trial: the lock file stayed"
    same_data reference out
  done
  # With --force, each run either is refused or empties the folder first:
  # the folder always holds one whole run.
  for trial in $(seq 1 20); do
    "$step" "${args[@]}" --force --out forced 2>err1.txt &
    first=$!
    "$step" "${args[@]}" --force --seed 2 --out forced 2>err2.txt &
    second=$!
    set +e
    wait "$first"
    status1=$?
    wait "$second"
    status2=$?
    set -e
    [[ $status1 == 0 || $status2 == 0 ]] || fail "trial $trial: neither forced run proceeded"
    [[ $status1 == 0 || $(cat err1.txt) == *"in use by another run"* ]] || fail "trial $trial: $(cat err1.txt)"
    [[ $status2 == 0 || $(cat err2.txt) == *"in use by another run"* ]] || fail "trial $trial: $(cat err2.txt)"
    seed=$(jq .seed forced/run.json)
    for f in forced/replicas/*.json; do
      [[ $(jq .identity.seed "$f") == "$seed" ]] || fail "trial $trial: $f is of another run than run.json"
    done
    [[ $(jq .seed forced/summary.json) == "$seed" ]] || fail "trial $trial: summary.json is of another run"
  done
  ;;

merge_into_locked)
  # A merge whose output a run holds is refused, and so is a run into a
  # folder a merge holds; neither touches the other's files.
  for k in 1 2; do "$step" "${small_step[@]}" --replicas 2 --plots none --shard "$k/2" --out "part$k"; done
  "$step" --beads 300 --passes 1000000 --replicas 1 --plots none --quiet --out busy &
  runner=$!
  for _ in $(seq 1 500); do
    [[ -f busy/run.lock ]] && break
    sleep 0.01
  done
  set +e
  "$step" merge part1 part2 --out busy --force 2>err.txt
  status=$?
  set -e
  kill -INT "$runner"
  wait "$runner" || true
  [[ $status == 1 ]] || fail "a merge into a locked folder ended with $status"
  grep -qE "^step_growth_lab: merge: busy is in use by another run \(process $runner\)" err.txt || fail "$(cat err.txt)"
  [[ -f busy/run.json ]] || fail "the refused merge removed the run's files"
  ;;

*)
  fail "no such case"
  ;;
esac
rm -rf "$work"
echo "$case_name: passed"
