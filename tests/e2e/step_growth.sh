#!/usr/bin/env bash
# End-to-end scenarios of step_growth in a real window:
#   step_growth.sh SCENARIO PROGRAM TOOLS_DIR OUT_DIR
source "$(dirname "$0")/lib.sh" "$@"
TITLE="TAVIR Step Growth"

# Panel rows: the value label of each sits at (75, Y).
ROW_BEADS=30
ROW_UNBONDING=80
ROW_STEPS=130

click_run() { click 100 565; }           # "btnGO"
click_resume() { click 100 525; }        # "btnPause"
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
  start_program
  step "title and size"
  [[ $(window_title) == "$TITLE" ]] || fail "title is '$(window_title)'"
  [[ $(window_size) == 800x600 ]] || fail "window is $(window_size), not 800x600"
  step "the panel at start-up, beside an empty view"
  wait_until 5 screen_is go_reads Run || fail "no Run button"
  keep "$SHOT" startup
  empty_view "$SHOT" || fail "the view is not empty, or the separator or panel is wrong"
  resume_hidden "$SHOT" || fail "Resume is shown before any run"
  looks_like "$SHOT" 0 468 200 502 fitted 100 485 30 "Toggle Colors" || fail "no Toggle Colors button"
  local row_value row value
  for row_value in "$ROW_BEADS 300" "$ROW_UNBONDING 0" "$ROW_STEPS 250"; do
    read -r row value <<<"$row_value"
    label_reads "$row" "$value" "$SHOT" || fail "the value label at y = $row does not read $value"
  done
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

  step "Pause: the run button reads Restart, Resume is shown, the view stands still"
  click_run
  wait_until 5 screen_is paused || fail "not paused after Pause"
  keep "$SHOT" paused
  wait_until 5 frozen || fail "the view keeps changing while paused"
  local paused_view
  paused_view=$(pin "$SHOT")

  step "Resume: Resume is hidden again and the run goes on"
  click_resume
  wait_until 5 screen_is running || fail "not running after Resume"
  wait_until 5 changed_since "$paused_view" || fail "the run did not go on after Resume"

  step "Restart: fresh free beads, all red"
  click_run
  wait_until 5 screen_is paused || fail "not paused after the second Pause"
  set_steps_per_frame $ROW_STEPS 250 0
  click_run
  wait_until 5 screen_is running || fail "not running after Restart"
  wait_until 5 screen_is all_red || fail "Restart did not place fresh beads: $("$PROBE" fills "$SHOT" | xargs)"
  keep "$SHOT" restarted
}

run_scenario
