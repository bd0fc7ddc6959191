#!/usr/bin/env bash
# The box's measured reaction kernel and the kernel model beside it, run as a
# user runs the programs.
#   lab_kernel.sh CHAIN_GROWTH_LAB STEP_GROWTH_LAB CASE
# Each case works in a scratch folder of its own and removes it when it passes.
source "$(dirname "$0")/../support/lab_lib.sh" "$@"

# The first line of a CSV file.
header() { head -n 1 "$1"; }

case "$case_name" in
files)
  # Every run beside the well-mixed model measures the box's kernel: its
  # table, its summary with the fits and the kernel a kernel model runs on.
  "$step" "${small_step[@]}" --unbonding 50 --replicas 3 --out step
  "$chain" "${small_chain[@]}" --energy 10 --replicas 3 --out chain
  [[ $(header step/kernel.csv) == end_size_from,end_size_to,start_size_from,start_size_to,* ]] ||
    fail "step growth's kernel.csv header: $(header step/kernel.csv)"
  [[ $(header step/kernel_unbonding.csv) == before_size_from,* ]] || fail "no kernel_unbonding.csv with unbonding"
  [[ $(header step/kernel_rejoin.csv) == lag,pairs,contacts,chance,chance_se,model_chance,run_id ]] ||
    fail "kernel_rejoin.csv with unbonding: $(header step/kernel_rejoin.csv)"
  python3 - step/summary.json <<'PY' || fail "step: the summary's pairs a break left"
import json, sys
kernel = json.load(open(sys.argv[1]))["kernel"]
rejoin, model = kernel["rejoin"], kernel["model_kernel"]["rejoin"]
assert rejoin and len(model) == 128, (rejoin, len(model))
for r in rejoin:
    assert r["contacts"] <= r["pairs"] and model[r["lag"] - 1] == r["chance"]["value"], r
PY
  [[ $(header chain/kernel.csv) == search,length_from,length_to,* ]] ||
    fail "chain growth's kernel.csv header: $(header chain/kernel.csv)"
  grep -q '^initiator,1,1,1,' chain/kernel.csv || fail "chain growth's kernel.csv has no initiator row"
  [[ ! -e chain/kernel_unbonding.csv ]] || fail "chain growth wrote kernel_unbonding.csv"
  for run in step chain; do
    python3 - "$run/summary.json" <<'PY' || fail "$run: summary.json's kernel"
import json, sys
kernel = json.load(open(sys.argv[1]))["kernel"]
assert kernel["replicas"] == 3, kernel["replicas"]
assert kernel["fits"] and all(f["fitted"] for f in kernel["fits"]), kernel["fits"]
assert sum(f["kernel_model_uses_it"] for f in kernel["fits"]) == 1
assert "not a prediction" in kernel["fits_note"]
model = kernel["model_kernel"]
assert model["bins"] >= 1 and len(model["from_fit"]) in (model["bins"], model["bins"] ** 2)
# By conversion stage: a table per stage, and the stages measured.
stages, bins = model["stages"], model["bins"]
assert stages == 16, stages
if "stage_pair" in model:
    assert len(model["stage_pair"]) == stages * bins * bins
else:
    assert len(model["stage_capture"]) == stages * bins and len(model["stage_initiation"]) == stages
    # The initiators' kernel from the positions, which the model runs on.
    positions = kernel["initiation"]["from_positions"]
    assert positions["pairs"] > 0 and positions["contacts"] > 0, positions
    assert model["initiation"] == positions["k"]["value"], (model["initiation"], positions)
assert kernel["stages"] and all(0 <= c["stage"] < stages for c in kernel["stages"])
PY
    [[ $(header $run/kernel_stages.csv) == stage,conversion_from,conversion_to,* ]] ||
      fail "$run: kernel_stages.csv header: $(header $run/kernel_stages.csv)"
  done
  "$step" "${small_step[@]}" --replicas 2 --well-mixed off --out off
  [[ ! -e off/kernel.csv ]] && ! grep -q '"kernel"' off/summary.json || fail "a kernel measured with --well-mixed off"
  ;;

kernel_from)
  # A kernel measured in one run, its prediction run beside another's box
  # from another seed; at another size its bins past the measured ones come
  # from the fit.
  for program in "$chain" "$step"; do
    args=(--passes 20 --sample-every 5 --plots none --quiet)
    [[ $program == "$chain" ]] && args+=(--initiators 3 --energy 10)
    "$program" "${args[@]}" --beads 60 --replicas 3 --seed 1 --out measured
    "$program" "${args[@]}" --beads 60 --replicas 3 --seed 2 --kernel-from measured --out predicted
    [[ $(header predicted/kernel_model.csv | cut -d, -f1-4) == pass,conversion_box_mean,conversion_box_se,conversion_kernel_model_mean ]] ||
      fail "kernel_model.csv header: $(header predicted/kernel_model.csv)"
    [[ -f predicted/kernel_model_distribution.csv ]] || fail "no kernel_model_distribution.csv"
    python3 - predicted/summary.json <<'PY' || fail "the kernel model's summary"
import json, sys
model = json.load(open(sys.argv[1]))["kernel_model"]
assert model["kernel_from"] == "measured" and len(model["kernel_from_run_id"]) == 16, model
assert model["replicas"] == 30, model["replicas"]
assert model["verdicts"] and all(e["samples"] > 0 for e in model["errors"] if e["from_pass"] == 10), model["errors"]
PY
    # The box's files are those of the same run without the kernel model.
    "$program" "${args[@]}" --beads 60 --replicas 3 --seed 2 --out alone
    diff -r alone/replicas predicted/replicas >/dev/null || fail "the kernel model changed the box's replica files"
    cmp -s alone/series.csv predicted/series.csv || fail "the kernel model changed series.csv"
    cmp -s alone/well_mixed.csv predicted/well_mixed.csv || fail "the kernel model changed well_mixed.csv"
    "$program" "${args[@]}" --beads 200 --replicas 2 --kernel-from measured --out larger
    [[ -f larger/kernel_model.csv ]] || fail "no prediction at 200 beads"
    rm -rf measured predicted alone larger
  done
  ;;

merge)
  # A run's kernel tallies in its task files, however long their lists by
  # conversion stage and by the passes since a break, are read back by merge
  # and --resume: a run of 60 beads (7 size bins) to high conversion holds
  # more cells with counts than its bins squared or its beads.
  for program in "$step" "$chain"; do
    args=(--beads 60 --passes 600 --sample-every 100 --replicas 2 --plots none --quiet)
    [[ $program == "$step" ]] && args+=(--unbonding 60) || args+=(--initiators 3 --energy 10)
    for shard in 1 2; do "$program" "${args[@]}" --shard "$shard/2" --out "part$shard" || fail "shard $shard failed"; done
    "$program" merge part1 part2 --out merged --quiet || fail "$program: merge refused the shards' kernel tallies"
    "$program" "${args[@]}" --out whole
    "$program" --resume --replicas 3 --quiet --out whole || fail "$program: --resume refused the run's kernel tallies"
    # Step growth's lists are the long ones (chain growth's stages hold a
    # length bin each).
    if [[ $program == "$step" ]]; then
      python3 - part1/well_mixed/r00000.json <<'PY' || fail "the lists are not longer than the bins squared"
import json, sys
kernel = json.load(open(sys.argv[1]))["task"]["box_kernel"]
lists = [len(t["cells"]) for t in kernel.values() if isinstance(t, dict) and "cells" in t]
lists += [len(kernel["rejoin"]["pairs"])] if "rejoin" in kernel else []
assert max(lists) > max(kernel["bins"] ** 2, 61), lists
PY
    fi
    [[ -f merged/kernel_stages.csv ]] || fail "no kernel_stages.csv after the merge"
    rm -rf part1 part2 merged whole
  done
  ;;

refusals)
  # A kernel from a folder of the other program, of other sources, or
  # without a kernel is refused with one line, before anything is written.
  "$step" "${small_step[@]}" --replicas 2 --out step
  "$chain" "${small_chain[@]}" --replicas 2 --out chain
  "$step" "${small_step[@]}" --replicas 2 --well-mixed off --out nokernel
  # Another build's run: its identity's fingerprint of the sources differs.
  # One of the same sources under another version's name is the same run.
  mkdir other && sed 's/"sources": "[0-9a-f]*"/"sources": "0123456789abcdef"/' step/summary.json >other/summary.json
  grep -q '"sources": "0123456789abcdef"' other/summary.json || fail "the sources were not replaced"
  mkdir renamed && sed 's/"version": "[^"]*"/"version": "v0.0-elsewhere"/' step/summary.json >renamed/summary.json
  grep -q '"version": "v0.0-elsewhere"' renamed/summary.json || fail "the version was not replaced"
  refused 2 "--kernel-from: step is a run of step_growth_lab, not of chain_growth_lab" x "$chain" --kernel-from step --out x
  refused 2 "--kernel-from: chain is a run of chain_growth_lab, not of step_growth_lab" x "$step" --kernel-from chain --out x
  refused 2 "--kernel-from: other was computed by other sources (0123456789abcdef of version" x "$step" --kernel-from other --out x
  "$step" "${small_step[@]}" --replicas 2 --kernel-from renamed --out renamed-run || fail "a kernel of the same sources under another version's name was refused"
  [[ -f renamed-run/kernel_model.csv ]] || fail "no kernel model from the renamed folder"
  refused 2 "--kernel-from: nokernel holds no measured kernel" x "$step" --kernel-from nokernel --out x
  refused 2 "--kernel-from: absent holds no summary.json" x "$step" --kernel-from absent --out x
  refused 2 "--kernel-from runs beside the well-mixed model" x "$step" --kernel-from step --well-mixed off --out x
  refused 2 "--kernel-from" x "$step" --kernel-from '' --out x
  ;;

*)
  fail "no case $case_name"
  ;;
esac
