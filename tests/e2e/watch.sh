#!/usr/bin/env bash
# End-to-end scenarios of a lab program's live view (--watch) in a real window:
#   watch.sh SCENARIO LAB_PROGRAM TOOLS_DIR OUT_DIR
# At 1280 x 720 (lab/watch/WatchLayout.hpp): the settings line across
# [0, 32), the box in [0, 622) x [32, 654), the distribution plot in
# [624, 1280) x [32, 343), the time curve below it down to 654, the beads'
# legend across [656, 688) and the status line across [688, 720); a bar's
# text is 18 px, set at (11, the bar's top + 4).
source "$(dirname "$0")/lib.sh" "$@"
case "$(basename "$PROGRAM")" in
  chain_growth_lab) TITLE="TAVIR Chain Growth Lab" ;;
  step_growth_lab) TITLE="TAVIR Step Growth Lab" ;;
  *) echo "watch.sh: unknown lab program $PROGRAM" >&2; exit 2 ;;
esac
RUN_DIR=$TMP_DIR/run
# Chain growth with fast initiation and termination: chains start at once and
# the geometric law applies; step growth at its defaults (Flory's law).
MODEL_ARGS=()
PLOTS=(--plots none)  # the files' plots are drawn only where the files are compared
[[ $TITLE == *Chain* ]] && MODEL_ARGS=(--energy 0 --termination 100)
# A pace that shows passes go by within a poll: the default, a pass a second,
# is a lesson's.
SPEED=(--speed 50)

# The colours of the live plots: the replica's blue and the law's bluish
# green (lab/plots/LivePlot.cpp).
REPLICA_BLUE="0,114,178"
LAW_GREEN="0,158,115"

# The parts at 1280 x 720, as X Y W H.
BOX=(0 32 622 622)
DISTRIBUTION=(624 32 656 311)
CURVE=(624 343 656 311)
LEGEND=(0 656 1280 32)
STATUS=(0 688 1280 32)

# start_watch ARGS...: starts the program with --watch and ARGS into RUN_DIR,
# waits for its window, moves it to (0, 0) and waits until both plots are
# drawn.
start_watch() {
  wait_until 10 no_window_titled || fail "a window titled '$TITLE' is open already"
  "$PROGRAM" --watch --out "$RUN_DIR" "${PLOTS[@]}" "${MODEL_ARGS[@]}" "${SPEED[@]}" "$@" 2>>"$PROGRAM_ERRORS" &
  APP_PID=$!
  wait_until 10 shown_or_ended || fail "no window titled '$TITLE' appeared"
  program_ended && ended_at_start_up
  x xdotool windowmove "$WID" 0 0 2>/dev/null && wait_until 5 window_at_origin || fail "the window did not move"
  wait_until 20 screen_is plots_drawn || fail "the live plots were not drawn"
}
# Both plots' frames, axes and text, in black.
plots_drawn() {
  (($(rgb_count "$1" "${DISTRIBUTION[@]}" 0,0,0) > 800 && $(rgb_count "$1" "${CURVE[@]}" 0,0,0) > 800))
}

# rgb_count SHOT X Y W H R,G,B: pixels of exactly that colour in the rectangle.
rgb_count() {
  "$CONVERT" "$1" -crop "${4}x${5}+${2}+${3}" +repage -fill white +opaque "rgb($6)" -fill black -opaque "rgb($6)" \
    -negate -format '%[fx:round(mean*w*h)]' info:
}
# not_white SHOT X Y W H: pixels that are not white in the rectangle.
not_white() {
  "$CONVERT" "$1" -crop "${4}x${5}+${2}+${3}" +repage -fill black +opaque white -negate \
    -format '%[fx:round(mean*w*h)]' info:
}
# ink_height SHOT X Y W H: the rows from the first to the last that hold a
# pixel darker than mid grey, in the rectangle.
ink_height() {
  "$CONVERT" "$1" -crop "${4}x${5}+${2}+${3}" +repage -colorspace gray -threshold 50% -negate -trim \
    -format '%h' info: 2>/dev/null
}
# same_region A B X Y W H: the two shots are equal in the rectangle.
same_region() {
  local a=$TMP_DIR/a.png b=$TMP_DIR/b.png
  "$CONVERT" "$1" -crop "${5}x${6}+${3}+${4}" +repage "$a"
  "$CONVERT" "$2" -crop "${5}x${6}+${3}+${4}" +repage "$b"
  [[ $(compare -metric AE "$a" "$b" null: 2>&1) == 0 ]]
}
# bar_reads SHOT Y TEXT: the bar at Y (32 high) is, pixel for pixel, TEXT in
# black 18-px text at (11, Y + 4) on white.
bar_reads() { looks_like "$1" 0 "$2" 1280 $(($2 + 32)) label 11 $(($2 + 4)) 18 "$3"; }
status_reads() { bar_reads "$2" 688 "$1"; }
settings_read() { bar_reads "$2" 0 "$1"; }
# The pass counter: the status line's first words, "pass N".
PASS_AREA=(0 688 130 32)
counter_moves() {
  local before
  before=$(shot) || return 1
  sleep 0.5
  take
  ! same_region "$before" "$SHOT" "${PASS_AREA[@]}"
}
counter_still() {
  local before
  before=$(shot) || return 1
  sleep 1
  take
  same_region "$before" "$SHOT" "${PASS_AREA[@]}"
}
box_still() {
  local before
  before=$(shot) || return 1
  frames 10 || return 1
  take
  same_region "$before" "$SHOT" "${BOX[@]}"
}
box_moves() {
  local before
  before=$(shot) || return 1
  frames 10 || return 1
  take
  ! same_region "$before" "$SHOT" "${BOX[@]}"
}

scenario_screen() {
  start_watch --passes 100000 --replicas 1
  step "the window: its title and size"
  [[ $(window_title) == "$TITLE" ]] || fail "title '$(window_title)'"
  [[ $(window_size) == 1280x720 ]] || fail "size $(window_size), expected 1280x720"
  # The law needs chains to fit, and a chain (molecule) in blue needs one of
  # the right number to have grown: both come within moments of the start.
  wait_until 20 screen_is law_drawn || fail "the closed-form law was not drawn"
  wait_until 20 screen_is blue_beads || fail "no chain or molecule in blue in the box"
  keep "$SHOT" window
  step "the box: beads with black outlines, reactive ends red"
  (($(rgb_count "$SHOT" "${BOX[@]}" 0,0,0) > 2000)) || fail "no bead outlines in the box"
  (($(rgb_count "$SHOT" "${BOX[@]}" 255,0,0) > 50)) || fail "no red beads in the box"
  law_drawn "$SHOT" || fail "the closed-form law is gone"
  step "both plots: their frames, the replica's bars and curve, and the law"
  plots_drawn "$SHOT" || fail "a plot has no frame"
  (($(rgb_count "$SHOT" "${DISTRIBUTION[@]}" $REPLICA_BLUE) > 200)) || fail "no replica bars in the distribution"
  (($(rgb_count "$SHOT" "${CURVE[@]}" $REPLICA_BLUE) > 50)) || fail "no replica curve in the time plot"
  step "the settings line, the beads' legend and the status line"
  (($(not_white "$SHOT" 0 0 1280 32) > 300)) || fail "the settings line is empty"
  (($(not_white "$SHOT" "${LEGEND[@]}") > 300)) || fail "the beads' legend is empty"
  (($(not_white "$SHOT" "${STATUS[@]}") > 500)) || fail "the status line is empty"
}
law_drawn() { (($(rgb_count "$1" "${DISTRIBUTION[@]}" $LAW_GREEN) > 30)); }
blue_beads() { (($(rgb_count "$1" "${BOX[@]}" 0,0,255) > 50)); }

scenario_pause() {
  start_watch --passes 100000 --replicas 1
  wait_until 5 counter_moves || fail "the pass counter does not move while running"
  step "Space stops the pass counter"
  press_key space
  wait_until 5 counter_still || fail "the pass counter still moves after Space"
  step "N makes one more pass"
  local before
  before=$(pin "$SHOT")
  press_key n
  wait_until 5 changed_pass_since "$before" || fail "N made no pass"
  step "Space starts it again"
  press_key space
  wait_until 5 counter_moves || fail "the pass counter does not move after a second Space"
  press_key Escape
  expect_exit 130
}
changed_pass_since() {
  take
  ! same_region "$1" "$SHOT" "${PASS_AREA[@]}"
}

scenario_save() {
  start_watch --passes 100000 --replicas 1
  press_key s
  wait_until 10 grep -q "saved .*\.png$" "$PROGRAM_ERRORS" || fail "no file named after S"
  local file
  file=$(sed -n 's/.*: saved //p' "$PROGRAM_ERRORS" | tail -n 1)
  [[ $file == "$RUN_DIR"/*.png && -f $file ]] || fail "S named '$file', not a PNG in the output folder"
  [[ $(identify -format '%m %wx%h' "$file") == "PNG 1280x720" ]] || fail "the saved file is no 1280x720 PNG"
  press_key Escape
  expect_exit 130
}

# end_by HOW: Escape, the close button, a signal (SIGINT, SIGTERM) sent to
# the program, its window's client killed by the X server (killed), its window
# destroyed by another client (destroyed), or the X
# server itself ended (server_gone, on a display of the scenario's own).
end_by() {
  case $1 in
    Escape) press_key Escape ;;
    close) press_close_button ;;
    SIG*) kill -s "$1" "$APP_PID" ;;
    killed) x xdotool windowkill "$WID" || fail "could not kill the window's client" ;;
    destroyed) x xdotool windowclose "$WID" || fail "could not destroy the window" ;;
    server_gone) stop_xvfb ;;
  esac
}
# The display a scenario may end: a fresh X server of its own, which dies
# with the script (scripts/xvfb.sh).
own_display_for() {
  [[ $1 == server_gone ]] || return 0
  start_xvfb || fail "no display of the scenario's own could be started"
}
# A window that lost its display said so in one line of the program's, not
# in Xlib's words before it ended the process.
said_display_gone() {
  grep -q "the window's display is gone" "$PROGRAM_ERRORS" || fail "the program did not say its display was gone"
  ! grep -q "X connection to .* broken" "$PROGRAM_ERRORS" || fail "Xlib ended the program"
}

# Ended while the replica runs: what was measured is written, marked
# incomplete, the lock file removed, and the status is a stop's (130), or a
# failure's (1) when the window's display went. A signal ends the window as
# Escape does: one signal is not taken for two.
ended_running() {
  local status=${2:-130}
  own_display_for "$1"
  start_watch --passes 100000 --replicas 3
  end_by "$1"
  expect_exit "$status"
  [[ -f $RUN_DIR/summary.json && -f $RUN_DIR/replicas/r00000.json ]] || fail "no files after $1"
  [[ $(jq .complete "$RUN_DIR/summary.json") == false ]] || fail "summary.json does not say the run is incomplete"
  [[ ! -e $RUN_DIR/run.lock ]] || fail "run.lock was left after $1"
  ! grep -q "stopped at once" "$PROGRAM_ERRORS" || fail "one $1 ended the run at once"
  ((status == 130)) || said_display_gone
}
scenario_escape_running() { ended_running Escape; }
scenario_sigint_running() { ended_running SIGINT; }
scenario_sigterm_running() { ended_running SIGTERM; }
scenario_killed_running() { ended_running killed 1; }
scenario_destroyed_running() { ended_running destroyed 1; }
scenario_server_gone_running() { ended_running server_gone 1; }

scenario_close_running() {
  start_watch --passes 100000 --replicas 1
  press_close_button
  expect_exit 130
  [[ -f $RUN_DIR/summary.json ]] || fail "no files after the close button"
}

# A run that finishes, then ended: the files are written with status 0,
# byte for byte those of the same run without --watch, well-mixed files and
# all.
ended_finished() {
  local args=(--passes 40 --replicas 3 --seed 5)
  PLOTS=()
  own_display_for "$1"
  start_watch "${args[@]}"
  wait_until 30 grep -q "every replica has finished" "$PROGRAM_ERRORS" || fail "the run did not finish"
  if [[ ${2:-} == restarted ]]; then
    # R once the replica has finished: it runs again from its start, and the
    # finished result is still the one written.
    SPEED=()
    local before
    before=$(shot) || fail "screenshot failed"
    press_key r
    wait_until 10 changed_pass_since "$before" || fail "R did not start the replica again"
  fi
  end_by "$1"
  expect_exit 0
  [[ $1 != killed && $1 != server_gone ]] || said_display_gone
  "$PROGRAM" --out "$TMP_DIR/plain" "${MODEL_ARGS[@]}" "${args[@]}" --quiet ||
    fail "the run without --watch failed"
  diff -r "$RUN_DIR" "$TMP_DIR/plain" >&2 || fail "the files differ from those of the run without --watch"
}
scenario_files_equal() { ended_finished Escape; }
scenario_sigint_finished() { ended_finished SIGINT; }
scenario_restart_finished() { ended_finished Escape restarted; }
scenario_server_gone_finished() { ended_finished server_gone; }

# --- Lessons: a preset, a paused start, the pace, a restart -------------------

# Each program's preset whose first frame the scenarios read: its settings
# line and its status line at pass 0, paused, at the preset's pace. Chain
# growth's 20 initiators are 20 chains of one bead among 300 beads:
# conversion 20/300, X_n and PDI 1; step growth starts with 300 free beads.
if [[ $TITLE == *Chain* ]]; then
  PRESET=terminating
  PRESET_SETTINGS=(initiators 20 energy 0 termination 400 passes 300)
  SETTINGS_LINE="chain_growth_lab    preset terminating    energy 0, initiators 20, passes 300, termination 400    seed 1    replica 1 of 1"
  START_STATUS="pass 0 of 300    conversion 0.067    X_n 1.00    PDI 1.00    speed 1 pass/s (+/-)    paused"
else
  PRESET=reversible
  PRESET_SETTINGS=(unbonding 50 passes 500)
  SETTINGS_LINE="step_growth_lab    preset reversible    passes 500, unbonding 50    seed 1    replica 1 of 1"
  START_STATUS="pass 0 of 500    conversion 0.000    X_n 1.00    PDI 1.00    speed 1 pass/s (+/-)    paused"
fi
start_preset_paused() {
  MODEL_ARGS=()
  SPEED=()
  start_watch --preset "$PRESET" --paused --replicas 1 "$@"
}
# The start status with another pace: status_at_pace "2 passes/s".
status_at_pace() { echo "${START_STATUS/speed 1 pass\/s/speed $1}"; }

# --preset sets what it says: on the settings line, and in run.json.
scenario_preset() {
  start_preset_paused
  step "the settings line: program, preset, the settings it changes, seed, replica"
  wait_until 10 screen_is settings_read "$SETTINGS_LINE" || fail "the settings line does not read '$SETTINGS_LINE'"
  keep "$SHOT" preset
  press_key Escape
  expect_exit 130
  step "run.json records the preset and its settings"
  [[ $(jq -r .preset "$RUN_DIR/run.json") == "$PRESET" ]] || fail "run.json records preset $(jq .preset "$RUN_DIR/run.json")"
  local i
  for ((i = 0; i < ${#PRESET_SETTINGS[@]}; i += 2)); do
    [[ $(jq ".settings.${PRESET_SETTINGS[i]}" "$RUN_DIR/run.json") == "${PRESET_SETTINGS[i + 1]}"* ]] ||
      fail "run.json: ${PRESET_SETTINGS[i]} is $(jq ".settings.${PRESET_SETTINGS[i]}" "$RUN_DIR/run.json")"
  done
}

# --paused holds the box still, says so, and shows "Space starts" until Space.
scenario_paused() {
  start_preset_paused
  step "paused at pass 0, as the status line says"
  wait_until 10 screen_is status_reads "$START_STATUS" || fail "the status line does not read '$START_STATUS'"
  step "the hint over the box, and the box still"
  hint_shown "$SHOT" || fail "no hint in the middle of the box"
  keep "$SHOT" paused
  wait_until 5 box_still || fail "the box moves while paused"
  box_still || fail "the box moved while paused"
  status_reads "$START_STATUS" "$SHOT" || fail "the status line changed while paused"
  step "Space starts it"
  press_key space
  wait_until 10 box_moves || fail "the box does not move after Space"
  ! status_reads "$START_STATUS" "$SHOT" || fail "the status line still says paused at pass 0"
  press_key Escape
  expect_exit 130
}
# The hint, black on a white ground with a black frame, across the box's
# middle row, where at 36 px it covers beads and gaps alike.
hint_shown() {
  local y=$((BOX[1] + BOX[3] / 2))
  (($(rgb_count "$1" 211 $((y - 14)) 200 28 255,255,255) > 2000 &&
    $(rgb_count "$1" 211 $((y - 14)) 200 28 0,0,0) > 300))
}

# + and - change the pace, and the status line says it.
scenario_speed() {
  start_preset_paused
  wait_until 10 screen_is status_reads "$START_STATUS" || fail "the status line does not read '$START_STATUS'"
  local pace
  for pace in "+:2 passes/s" "+:3 passes/s" "-:2 passes/s" "-:1 pass/s" "-:0.5 passes/s"; do
    step "${pace%%:*} gives ${pace#*:}"
    press_key "$([[ ${pace%%:*} == + ]] && echo equal || echo minus)"
    wait_until 10 screen_is status_reads "$(status_at_pace "${pace#*:}")" || fail "the status line does not say ${pace#*:}"
  done
  press_key Escape
  expect_exit 130
}

# R starts the same replica again from its seed: after passes made with N,
# the box and the status line are those of the start again, pixel for pixel.
scenario_restart() {
  start_preset_paused
  wait_until 10 screen_is status_reads "$START_STATUS" || fail "the status line does not read '$START_STATUS'"
  local start
  start=$(pin "$SHOT")
  step "N three times: three passes"
  local before=$start n
  for n in 1 2 3; do
    press_key n
    wait_until 10 changed_pass_since "$before" || fail "N made no pass"
    before=$(pin "$SHOT")
  done
  ! same_region "$start" "$SHOT" "${BOX[@]}" || fail "three passes left the box as it was"
  step "R: the start again"
  press_key r
  wait_until 10 screen_is status_reads "$START_STATUS" || fail "after R the status line does not read '$START_STATUS'"
  same_region "$start" "$SHOT" "${BOX[@]}" || fail "after R the box is not the start's"
  press_key Escape
  expect_exit 130
}

# --- Any screen: resizing and full screen ------------------------------------

# The title of the distribution plot: its ink from ascenders to descenders,
# in the middle of the plot's top, above its box.
title_height() { ink_height "$1" "$2" "$3" 160 36; }

# A resize lays the window out anew: at 1280 x 1000 the box grows to 704
# (55 % of the width), the plots narrow to 574 and grow to 451 high, the bars
# go to the bottom, and the plots are drawn anew at their size: their text
# stays 17 px (a line of it 15 to 22 px of ink), where a page stretched to
# the new height would be 26.
scenario_resize() {
  start_watch --passes 100000 --replicas 1
  wait_until 10 screen_is title_fits 908 || fail "the plot's title is not 15 to 22 px high at 1280 x 720"
  step "resized to 1280 x 1000"
  x xdotool windowsize "$WID" 1280 1000 || fail "could not resize the window"
  wait_until 10 window_sized 1280x1000 || fail "the window is $(window_size), not 1280x1000"
  wait_until 10 screen_is laid_out_at_1000 || fail "the window was not laid out anew at 1280 x 1000"
  keep "$SHOT" resized
  wait_until 10 screen_is title_fits 949 || fail "the plot's title is not 15 to 22 px high after the resize"
}
window_sized() { [[ $(window_size) == "$1" ]]; }
# The title's ink, 160 px of the middle of the plot box's top (the box runs
# from 5.4 text heights right of the plot's left to 1.2 short of its right).
title_fits() {
  local h
  h=$(title_height "$2" "$1" 32) || return 1
  ((h >= 15 && h <= 22))
}
laid_out_at_1000() {
  (($(not_white "$1" 0 968 1280 32) > 500)) && (($(not_white "$1" 0 936 1280 32) > 300)) &&
    (($(rgb_count "$1" 706 32 574 451 0,0,0) > 800)) && (($(rgb_count "$1" 706 483 574 451 0,0,0) > 800)) &&
    (($(rgb_count "$1" 0 700 704 200 0,0,0) > 1000))
}

# F fills the screen (1280 x 1024 here) with the view laid out for it, and F
# again brings the window back to its size.
scenario_fullscreen() {
  start_watch --passes 100000 --replicas 1
  step "F: full screen"
  press_key f
  wait_until 10 refound_sized 1280x1024 || fail "F did not fill the screen"
  wait_until 10 screen_is status_at 992 || fail "no status line at the bottom of the screen"
  keep "$SHOT" fullscreen
  step "F again: the window as it was"
  press_key f
  wait_until 10 refound_sized 1280x720 || fail "the second F did not bring the window back to 1280x720"
  x xdotool windowmove "$WID" 0 0 2>/dev/null && wait_until 5 window_at_origin || fail "the window did not move"
  wait_until 10 screen_is status_at 688 || fail "no status line at the window's bottom"
  press_key Escape
  expect_exit 130
}
# The window is opened anew for a change of mode: it is found again.
refound_sized() { find_window && window_sized "$1"; }
status_at() { (($(not_white "$2" 0 "$1" 1280 32) > 500)); }

# --- The same reference as the end ----------------------------------------------

# The band's last value is the well-mixed figure the run prints at its end:
# the live view says the band's figures at the run's last pass, and they are
# those of summary.json's comparison, to the six digits said.
scenario_band_end() {
  SPEED=(--speed 300)
  start_watch --passes 60 --replicas 2
  wait_until 30 grep -q "every replica has finished" "$PROGRAM_ERRORS" || fail "the run did not finish"
  wait_until 10 grep -q "well-mixed band at pass" "$PROGRAM_ERRORS" || fail "the live view said nothing of its band"
  press_key Escape
  expect_exit 0
  local line summary=$RUN_DIR/summary.json
  line=$(grep "well-mixed band at pass" "$PROGRAM_ERRORS" | tail -n 1)
  echo "$line"
  [[ $line == *"at pass 60, over $(jq .well_mixed.replicas "$summary") replicas:"* ]] ||
    fail "the band is not at pass 60 over the run's $(jq .well_mixed.replicas "$summary") well-mixed replicas"
  local figure said
  for figure in conversion:conversion xn:X_n pdi:PDI; do
    said=$(sed -n "s/.*${figure#*:} \([^,]*\).*/\1/p" <<<"$line")
    [[ $said == "$(printf '%.6g' "$(jq ".well_mixed.final.${figure%%:*}.well_mixed.mean" "$summary")")" ]] ||
      fail "the band's ${figure#*:} $said is not the run's well-mixed $(jq ".well_mixed.final.${figure%%:*}.well_mixed.mean" "$summary")"
  done
}

run_scenario
