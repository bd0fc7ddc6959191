#!/usr/bin/env bash
# `PROGRAM compare` run as a user runs it: the same run twice differs by
# nothing, another seed is within noise, another setting beyond it, runs of
# a few chains cannot tell, runs of too few replicas give no verdict; a
# sweep's setting folder compares like a run's; bad folders and arguments are
# refused with their statuses.
# Usage: lab_compare.sh CHAIN_GROWTH_LAB STEP_GROWTH_LAB
source "$(dirname "$0")/../support/lab_lib.sh" "$@"

# Two runs side by side: the same run twice differs by nothing; another
# seed is within noise (seed 5: 0.042 against a level of 0.069); another
# setting is beyond it. Every verdict is the Kolmogorov test's, with its
# level, and where it finds nothing the distance it would see.
base=(--beads 300 --passes 100 --replicas 12 --plots none --quiet)
"$step" "${base[@]}" --out a
"$step" "${base[@]}" --out a2
"$step" "${base[@]}" --seed 5 --out seed5
"$step" "${base[@]}" --unbonding 60 --out unbonding60
"$step" "${base[@]}" --sweep unbonding=0,60 --out sweep
"$step" --beads 100 --passes 100 --replicas 4 --plots none --quiet --out four_replicas
"$chain" --beads 60 --initiators 3 --passes 20 --replicas 2 --plots none --quiet --out chain
# Three chains a replica: 8 replicas a run see no less than 0.37.
few=(--beads 60 --initiators 3 --energy 0 --passes 20 --replicas 8 --plots none --quiet)
"$chain" "${few[@]}" --out few
"$chain" "${few[@]}" --seed 2 --out few2
# folder A % folder B % what compare.json must say
while IFS='%' read -r first second condition; do
  [[ -z "$first" ]] && continue
  rm -f compare.json
  "$step" compare "$first" "$second" --out compare.json 2>err.txt ||
    fail "compare $first $second failed: $(cat err.txt)"
  jq -e "$condition" compare.json >/dev/null ||
    fail "compare $first $second: not $condition: $(jq -c '{settings_differ, distance}' compare.json)"
  grep -q "distance between the final distributions: Kolmogorov distance of the weight fractions [0-9.]* (95 % level [0-9.]* over 200 random splits of both runs' replicas, seed 1): $(jq -r .distance.verdict compare.json)" err.txt ||
    fail "compare $first $second: no test, level and verdict: $(cat err.txt)"
  if [[ $(jq -r .distance.verdict compare.json) == @("within noise"|"cannot tell at this size") ]]; then
    grep -q "it would see a distance of [0-9.]* or more" err.txt || fail "compare $first $second: no power: $(cat err.txt)"
  fi
done <<'TABLE'
a%a2%.distance.total_variation == 0 and .distance.kolmogorov == 0 and .distance.verdict == "within noise" and ([.figures[].difference_in_standard_errors] | all(. == 0)) and .settings_differ == {}
a%seed5%.distance.verdict == "within noise" and .distance.kolmogorov > 0 and .distance.kolmogorov <= .distance.kolmogorov_95 and .distance.kolmogorov_detectable <= 0.15 and .settings_differ == {} and .b.seed == 5
a%unbonding60%.distance.verdict == "beyond noise" and .distance.kolmogorov > .distance.kolmogorov_95 and .settings_differ.unbonding.b == 60 and (.figures[] | select(.figure == "conversion") | .difference_in_standard_errors < -3)
a%four_replicas%.distance.verdict == "no verdict (fewer than 8 replicas)" and .distance.replicas == 4
a%sweep/unbonding=0%.distance.total_variation == 0 and .settings_differ == {}
sweep/unbonding=60%unbonding60%.distance.total_variation == 0
TABLE
# A test that would not see a distance of 0.15 tells no law from another.
"$chain" compare few few2 --out compare.json 2>err.txt || fail "compare few few2 failed: $(cat err.txt)"
jq -e '.distance.verdict == "cannot tell at this size" and .distance.kolmogorov_detectable > 0.15' compare.json >/dev/null ||
  fail "compare few few2: $(jq -c .distance compare.json)"
grep -q "a verdict needs 8 or more replicas in each run" <("$step" compare a four_replicas 2>&1) ||
  fail "compare a four_replicas does not say how many replicas a verdict needs"
# Refusals: usage errors 2, folders that cannot be compared 1.
refused 2 "compare" never "$step" compare a
refused 2 "compare" never "$step" compare a a2 seed5
refused 2 "--bogus" never "$step" compare a a2 --bogus
refused 2 "--quiet without --out" never "$step" compare a a2 --quiet
refused 1 "chain was written by \"chain_growth_lab\"" never "$step" compare a chain
refused 1 "missing holds no summary.json: not the folder of a lab run" never "$step" compare a missing
refused 1 "sweep holds no summary.json: it is a sweep's folder" never "$step" compare a sweep

# A folder that a run is writing, or that a run left without its summary,
# or whose summary is not of the files beside it (a resume that has not
# finished) is refused, saying which, rather than read as it stands.
# start_long NAME ARGS...: a run into NAME that lasts, once it holds its lock.
# It is killed however the script ends (its workers die with it).
runner=""
trap '[[ -n $runner ]] && kill -KILL "$runner" 2>/dev/null; true' EXIT
start_long() {
  local name=$1
  shift
  "$step" --beads 300 --passes 100000000 --plots none --quiet "$@" --out "$name" &
  runner=$!
  for _ in $(seq 1 3000); do
    [[ -s $name/run.lock ]] && break
    sleep 0.01
  done
}
start_long busy --replicas 2 --sweep unbonding=0,50
for folder in busy busy/unbonding=0; do
  refused 1 "$folder is being written by a run (process $runner); compare it once that run has ended" never \
    "$step" compare a "$folder"
done
# Its workers share its hold on the lock until each has ended too.
workers=$(pgrep -P "$runner" || true)
kill -KILL "$runner"
wait "$runner" || true
runner=""
# (An ended one not yet reaped, a zombie, holds nothing.)
for worker in $workers; do
  while [[ $(awk '{ print $3 }' "/proc/$worker/stat" 2>/dev/null || echo gone) != @(Z|gone) ]]; do sleep 0.01; done
done
refused 1 "busy/unbonding=0 holds no summary.json: its run has not written it" never "$step" compare a busy/unbonding=0
small=(--beads 100 --passes 100 --plots none --quiet)
"$step" "${small[@]}" --replicas 4 --out four
"$step" "${small[@]}" --replicas 8 --out eight
cp four/summary.json eight/summary.json
refused 1 "eight/summary.json counts 4 replicas, and eight holds 8 replica files: the summary is not of these files" \
  never "$step" compare a eight
"$step" "${small[@]}" --replicas 8 --out twelve
jq '.replicas = 12' twelve/run.json >record.json && mv record.json twelve/run.json
refused 1 "twelve/summary.json describes a run of 8 replicas, and twelve/run.json one of 12" never \
  "$step" compare a twelve

cd /
rm -rf "$work"
echo "compare: all cases passed"
