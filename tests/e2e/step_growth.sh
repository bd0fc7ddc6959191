#!/usr/bin/env bash
# End-to-end scenarios of step_growth in a real window:
#   step_growth.sh SCENARIO PROGRAM TOOLS_DIR OUT_DIR
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/shared_steps.sh"
TITLE="TAVIR Step Growth"

# Panel rows: the value label of each sits at (75, Y).
ROW_BEADS=30
ROW_UNBONDING=80
ROW_STEPS=130

click_toggle_colours() { click 100 485; } # "ColorToggle"

# Fresh beads that have not moved are all free, so all 300 are red.
all_red() { (($(fill "$1" red) == 300)) && fills_are none "$1" "${MOLECULE_COLOURS[@]}"; }
beads_shown() { (($(fill "$1" red) > 0)); }
# Inner beads of molecules show molecule colours.
molecules_coloured() { fills_are all "$1" blue && (($(fill "$1" red) > 0)); }
# With colours off, inner beads are white and ends red.
molecules_white() {
  fills_are none "$1" "${MOLECULE_COLOURS[@]}" && (($(fill "$1" white) >= 20 && $(fill "$1" red) > 0))
}

start_frozen_run() {
  set_steps_per_frame $ROW_STEPS 250 0
  click_run
  wait_until 5 screen_is beads_shown || fail "no beads after Run"
}

scenario_startup() {
  check_startup $ROW_BEADS 300 $ROW_UNBONDING 0 $ROW_STEPS 250
  looks_like "$SHOT" 0 468 200 502 fitted 100 485 30 "Toggle Colors" || fail "no Toggle Colors button"
  caption_reads 160 "Conversion: 0" "$SHOT" || fail "no 'Conversion: 0'"
  caption_reads 190 "M_n: 0" "$SHOT" || fail "no 'M_n: 0'"
}

scenario_colours() {
  start_program
  step "right after Run every bead is free, so red"
  start_frozen_run
  keep "$SHOT" placed
  all_red "$SHOT" || fail "not every bead is red: $("$PROBE" fills "$SHOT" | xargs)"

  step "molecules of three or more beads show molecule colours inside"
  set_steps_per_frame $ROW_STEPS 0 500
  wait_until 30 screen_is molecules_coloured || fail "no molecule colours: $("$PROBE" fills "$SHOT" | xargs)"
  keep "$SHOT" coloured

  step "Toggle Colors off: inner beads white, ends still red"
  click_toggle_colours
  wait_until 5 screen_is molecules_white || fail "colours still shown: $("$PROBE" fills "$SHOT" | xargs)"
  keep "$SHOT" uncoloured

  step "Toggle Colors on again"
  click_toggle_colours
  wait_until 5 screen_is molecules_coloured || fail "colours did not return: $("$PROBE" fills "$SHOT" | xargs)"
}

scenario_run_states() {
  start_program
  click_run
  wait_until 5 screen_is running || fail "not running after Run"
  wait_until 30 screen_is molecules_coloured || fail "no molecules formed"

  pause_resume_restart $ROW_STEPS all_red
}

run_scenario
