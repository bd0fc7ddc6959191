#!/usr/bin/env bash
# The well-mixed model beside the box, run as a user runs the programs.
#   lab_well_mixed.sh CHAIN_GROWTH_LAB STEP_GROWTH_LAB CASE
# Each case works in a scratch folder of its own and removes it when it passes.
source "$(dirname "$0")/../support/lab_lib.sh" "$@"

# A CSV file without its theory_number_fraction column.
box_columns() {
  awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == "theory_number_fraction") skip = i }
           { line = ""; for (i = 1; i <= NF; i++) if (i != skip) line = line $i ","; print line }' "$1"
}

case "$case_name" in
box_files_unchanged)
  # The box's replica files, series and distribution are the same bytes
  # with the well-mixed model on (with any number of its replicas and any
  # k) or off; only the well-mixed files and summary's object are added,
  # and the law beside the distribution may take a parameter from them.
  for program in "$chain" "$step"; do
    if [[ $program == "$chain" ]]; then args=("${small_chain[@]}" --termination 200); else args=("${small_step[@]}" --unbonding 50); fi
    args+=(--replicas 3 --seed 7 --jobs 2)
    "$program" "${args[@]}" --well-mixed off --out off
    "$program" "${args[@]}" --out on
    "$program" "${args[@]}" --well-mixed-replicas 5 --well-mixed-k 3 --out other
    [[ ! -e off/well_mixed && ! -e off/well_mixed.csv ]] || fail "the well-mixed model ran with --well-mixed off"
    for run in on other; do
      diff -r off/replicas "$run/replicas" >/dev/null || fail "$run: the box's replica files changed"
      cmp -s off/series.csv "$run/series.csv" || fail "$run: series.csv changed"
      # The law's column may take its parameter from k or the well-mixed
      # model; the box's own columns do not change.
      [[ $(box_columns off/distribution.csv) == $(box_columns "$run/distribution.csv") ]] ||
        fail "$run: the box's columns of distribution.csv changed"
      [[ -f $run/well_mixed.csv && -f $run/k_eff.csv && -f $run/well_mixed_distribution.csv ]] ||
        fail "$run: well-mixed files missing"
      grep -q '"well_mixed"' "$run/summary.json" || fail "$run: summary.json has no well_mixed object"
    done
    [[ $(ls on/well_mixed | wc -l) == 3 ]] || fail "not one well-mixed file per box replica: $(ls on/well_mixed)"
    grep -q '"replicas": 30' on/summary.json || fail "not 10 x --replicas well-mixed replicas by default"
    grep -q '"replicas": 5' other/summary.json || fail "--well-mixed-replicas 5 not recorded"
    [[ $(head -n 1 on/well_mixed.csv | cut -d, -f1-3) == "pass,conversion_box_mean,conversion_box_se" ]] ||
      fail "well_mixed.csv header: $(head -n 1 on/well_mixed.csv)"
    rm -rf off on other
  done
  ;;

plots)
  # k_eff against conversion beside the time plots, the distribution test's
  # CDFs and the gaps against their curve-wide levels.
  "$step" --beads 60 --passes 30 --sample-every 5 --quiet --replicas 2 --plots png --out run
  for name in conversion pdi distribution k_eff distribution_cdf well_mixed_gap; do
    [[ $(head -c 8 "run/$name.png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || fail "$name.png is not a PNG file"
  done
  "$step" --beads 60 --passes 20 --quiet --replicas 2 --plots png --well-mixed off --out off
  for name in k_eff distribution_cdf well_mixed_gap; do
    [[ ! -e off/$name.png ]] || fail "$name.png drawn without the well-mixed model"
  done
  ;;

usage_errors)
  for program in "$chain" "$step"; do
    refused 2 "--well-mixed-replicas: '0' is not a whole number from 1 to" x "$program" --well-mixed-replicas 0 --out x
    refused 2 "--well-mixed-replicas: '-4' is not a whole number from 1 to" x "$program" --well-mixed-replicas -4 --out x
    refused 2 "--well-mixed-replicas: '0x10' is not a whole number" x "$program" --well-mixed-replicas 0x10 --out x
    refused 2 "--well-mixed-replicas: ' 5' is not a whole number" x "$program" --well-mixed-replicas ' 5' --out x
    refused 2 "--well-mixed-k: '0' is not a number above 0" x "$program" --well-mixed-k 0 --out x
    refused 2 "--well-mixed-k: '-1' is not a number above 0" x "$program" --well-mixed-k=-1 --out x
    refused 2 "--well-mixed-k: 'nan' is not a number above 0" x "$program" --well-mixed-k nan --out x
    refused 2 "--well-mixed: 'maybe' is not on or off" x "$program" --well-mixed maybe --out x
    # The whole help read first: grep -q ends at its match, and a program still
    # writing would end on SIGPIPE.
    "$program" --help >help.txt
    grep -q -- "--well-mixed-replicas.*10 x --replicas" help.txt || fail "--help does not give the default"
  done
  ;;

*)
  fail "no such case"
  ;;
esac
rm -rf "$work"
