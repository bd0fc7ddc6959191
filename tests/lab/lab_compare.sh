#!/usr/bin/env bash
# `PROGRAM compare` run as a user runs it: the same run twice differs by
# nothing, another seed is within noise, another setting beyond it; a sweep's
# setting folder compares like a run's; bad folders and arguments are
# refused with their statuses.
# Usage: lab_compare.sh CHAIN_GROWTH_LAB STEP_GROWTH_LAB
source "$(dirname "$0")/lab_lib.sh" "$@"

# Two runs side by side: the same run twice differs by nothing; another
# seed is within noise; another setting is beyond it.
base=(--beads 100 --passes 100 --replicas 6 --plots none --quiet)
"$step" "${base[@]}" --out a
"$step" "${base[@]}" --out a2
"$step" "${base[@]}" --seed 2 --out seed2
"$step" "${base[@]}" --unbonding 60 --out unbonding60
"$step" "${base[@]}" --sweep unbonding=0,60 --out sweep
"$chain" --beads 60 --initiators 3 --passes 20 --replicas 2 --plots none --quiet --out chain
# folder A % folder B % what compare.json must say
while IFS='%' read -r first second condition; do
  [[ -z "$first" ]] && continue
  rm -f compare.json
  "$step" compare "$first" "$second" --out compare.json 2>err.txt ||
    fail "compare $first $second failed: $(cat err.txt)"
  jq -e "$condition" compare.json >/dev/null ||
    fail "compare $first $second: not $condition: $(jq -c '{settings_differ, distance}' compare.json)"
  grep -q "distance between the final distributions" err.txt || fail "compare $first $second: no table: $(cat err.txt)"
done <<'TABLE'
a%a2%.distance.total_variation == 0 and .distance.verdict == "within noise" and ([.figures[].difference_in_standard_errors] | all(. == 0)) and .settings_differ == {}
a%seed2%.distance.verdict == "within noise" and .distance.total_variation > 0 and .settings_differ == {} and .b.seed == 2
a%unbonding60%.distance.verdict == "beyond noise" and .settings_differ.unbonding.b == 60 and (.figures[] | select(.figure == "conversion") | .difference_in_standard_errors < -3)
a%sweep/unbonding=0%.distance.total_variation == 0 and .settings_differ == {}
sweep/unbonding=60%unbonding60%.distance.total_variation == 0
TABLE
# Refusals: usage errors 2, folders that cannot be compared 1.
refused 2 "compare" never "$step" compare a
refused 2 "compare" never "$step" compare a a2 seed2
refused 2 "--bogus" never "$step" compare a a2 --bogus
refused 2 "--quiet without --out" never "$step" compare a a2 --quiet
refused 1 "chain was written by \"chain_growth_lab\"" never "$step" compare a chain
refused 1 "missing holds no summary.json: not the folder of a lab run" never "$step" compare a missing
refused 1 "sweep holds no summary.json: it is a sweep's folder" never "$step" compare a sweep

cd /
rm -rf "$work"
echo "compare: all cases passed"
