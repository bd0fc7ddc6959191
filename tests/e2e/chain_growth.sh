#!/usr/bin/env bash
# End-to-end scenarios of chain_growth in a real window:
#   chain_growth.sh SCENARIO PROGRAM TOOLS_DIR OUT_DIR
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/shared_steps.sh"
TITLE="TAVIR Chain Growth"

# Panel rows: the value label of each sits at (75, Y).
ROW_BEADS=30
ROW_INITIATORS=80
ROW_ENERGY=130
ROW_TERMINATION=180
ROW_STEPS=230

# A run of fresh beads that have not moved: the 5 initiators are red, the
# other 295 beads white (give or take a pocket of background hemmed in by
# beads), and no chain has grown.
fresh_beads() {
  local s=$1 white
  white=$(fill "$s" white)
  (($(fill "$s" red) == 5 && white >= 290 && white <= 300)) && fills_are none "$s" "${CHAIN_COLOURS[@]}"
}
beads_shown() { (($(fill "$1" white) > 0)); }
chains_grown() { ! fills_are none "$1" "${CHAIN_COLOURS[@]}"; }
chains_in_every_colour() { fills_are all "$1" "${CHAIN_COLOURS[@]}"; }

lower_initiation_energy_to_0() {
  click 24 140 5  # "PB-10"
  wait_until 10 screen_is label_reads $ROW_ENERGY 0 || fail "initiation energy did not drop to 0"
}

scenario_startup() {
  check_startup $ROW_BEADS 300 $ROW_INITIATORS 5 $ROW_ENERGY 50 $ROW_TERMINATION 0 $ROW_STEPS 250
}

scenario_run() {
  start_program
  step "with 0 steps per frame the placed beads stay put"
  set_steps_per_frame $ROW_STEPS 250 0
  click_run
  wait_until 5 screen_is beads_shown || fail "no beads after Run"
  keep "$SHOT" placed
  fresh_beads "$SHOT" || fail "expected 5 red initiators among white beads: $("$PROBE" fills "$SHOT" | xargs)"
  go_reads Pause "$SHOT" || fail "the run button does not read Pause"
  step "with 10 steps per frame the beads move"
  local placed
  placed=$(pin "$SHOT")
  click 176 240  # "+10"
  wait_until 5 changed_since "$placed" || fail "the beads did not move"
}

scenario_chains() {
  start_program
  step "six initiators and no initiation energy"
  click 150 90  # "I+1"
  wait_until 5 screen_is label_reads $ROW_INITIATORS 6 || fail "initiators did not become 6"
  lower_initiation_energy_to_0
  click_run
  step "chains grow in all six chain colours"
  wait_until 20 screen_is chains_in_every_colour ||
    fail "not every chain colour appeared: $("$PROBE" fills "$SHOT" | xargs)"
  keep "$SHOT" chains
}

scenario_run_states() {
  start_program
  lower_initiation_energy_to_0
  click_run
  wait_until 5 screen_is running || fail "not running after Run"
  wait_until 20 screen_is chains_grown || fail "no chains grew"

  pause_resume_restart $ROW_STEPS fresh_beads
}

# Tolerance of the pan comparison: a few edge pixels of beads may come out
# differently when a position is rounded at another place of the view.
PAN_TOLERANCE=50

scenario_pan() {
  start_program
  click_run
  wait_until 5 screen_is beads_shown || fail "no beads after Run"
  click_run
  wait_until 5 screen_is paused || fail "not paused after Pause"
  wait_until 5 frozen || fail "the view keeps changing while paused"
  local before
  before=$(pin "$SHOT")
  keep "$before" before-drag

  step "a right drag 100 px right and 50 px up moves the view with it, wrapped"
  moved_by_drag() { take && (($("$PROBE" panned "$before" "$SHOT" 100 -50) <= PAN_TOLERANCE)); }
  right_drag 500 300 600 250 moved_by_drag
  wait_until 5 frozen || fail "the view keeps changing after the drag"
  keep "$SHOT" after-drag
  local mismatch unmoved
  mismatch=$("$PROBE" panned "$before" "$SHOT" 100 -50)
  unmoved=$("$PROBE" panned "$before" "$SHOT" 0 0)
  echo "pixels off the moved view: $mismatch; off the unmoved view: $unmoved"
  ((mismatch <= PAN_TOLERANCE)) || fail "$mismatch pixels differ from the view moved by (100, -50)"
  ((unmoved > 20 * PAN_TOLERANCE)) || fail "the view hardly changed ($unmoved pixels)"
}

run_scenario
