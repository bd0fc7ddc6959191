#!/usr/bin/env bash
# End-to-end scenarios of a lab program's live view (--watch) in a real window:
#   watch.sh SCENARIO LAB_PROGRAM TOOLS_DIR OUT_DIR
# The window is 1280 x 720: the box in [0, 680) x [0, 680), the distribution
# plot in [680, 1280) x [0, 340), the time curve below it down to 680, and
# the status line across [680, 720).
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

# The colours of the live plots: the replica's blue and the law's bluish
# green (lab/plots/LivePlot.hpp).
REPLICA_BLUE="0,114,178"
LAW_GREEN="0,158,115"

# start_watch ARGS...: starts the program with --watch and ARGS into RUN_DIR,
# waits for its window, moves it to (0, 0) and waits until both plots show
# the replica.
start_watch() {
  wait_until 10 no_window_titled || fail "a window titled '$TITLE' is open already"
  "$PROGRAM" --watch --out "$RUN_DIR" "${PLOTS[@]}" "${MODEL_ARGS[@]}" "$@" 2>>"$PROGRAM_ERRORS" &
  APP_PID=$!
  wait_until 10 shown_or_ended || fail "no window titled '$TITLE' appeared"
  program_ended && ended_at_start_up
  x xdotool windowmove "$WID" 0 0 2>/dev/null && wait_until 5 window_at_origin || fail "the window did not move"
  wait_until 20 screen_is plots_drawn || fail "the live plots were not drawn"
}
plots_drawn() { (($(rgb_count "$1" 680 0 600 340 $REPLICA_BLUE) > 0 && $(rgb_count "$1" 680 340 600 340 $REPLICA_BLUE) > 0)); }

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
# same_region A B X Y W H: the two shots are equal in the rectangle.
same_region() {
  local a=$TMP_DIR/a.png b=$TMP_DIR/b.png
  "$CONVERT" "$1" -crop "${5}x${6}+${3}+${4}" +repage "$a"
  "$CONVERT" "$2" -crop "${5}x${6}+${3}+${4}" +repage "$b"
  [[ $(compare -metric AE "$a" "$b" null: 2>&1) == 0 ]]
}
# The pass counter: the status line's first words, "pass N".
PASS_AREA=(0 682 130 38)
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
  (($(rgb_count "$SHOT" 0 0 680 680 0,0,0) > 2000)) || fail "no bead outlines in the box"
  (($(rgb_count "$SHOT" 0 0 680 680 255,0,0) > 50)) || fail "no red beads in the box"
  law_drawn "$SHOT" || fail "the closed-form law is gone"
  step "both plots: their frames, the replica and the law"
  local plot
  for plot in 0 340; do
    (($(rgb_count "$SHOT" 680 "$plot" 600 340 0,0,0) > 800)) || fail "no plot frame at y = $plot"
  done
  (($(rgb_count "$SHOT" 680 340 600 340 $REPLICA_BLUE) > 50)) || fail "no replica curve in the time plot"
  step "the status line"
  (($(not_white "$SHOT" 0 682 1280 38) > 500)) || fail "the status line is empty"
}
law_drawn() { (($(rgb_count "$1" 680 0 600 340 $LAW_GREEN) > 30)); }
blue_beads() { (($(rgb_count "$1" 0 0 680 680 0,0,255) > 50)); }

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

# end_by HOW: Escape, the close button, or a signal (SIGINT, SIGTERM) sent
# to the program.
end_by() {
  case $1 in
    Escape) press_key Escape ;;
    close) press_close_button ;;
    SIG*) kill -s "$1" "$APP_PID" ;;
  esac
}

# Ended while the replica runs: what was measured is written, marked
# incomplete, the lock file removed, and the status is a stop's. A signal
# ends the window as Escape does: one signal is not taken for two.
ended_running() {
  start_watch --passes 100000 --replicas 3
  end_by "$1"
  expect_exit 130
  [[ -f $RUN_DIR/summary.json && -f $RUN_DIR/replicas/r00000.json ]] || fail "no files after $1"
  [[ $(jq .complete "$RUN_DIR/summary.json") == false ]] || fail "summary.json does not say the run is incomplete"
  [[ ! -e $RUN_DIR/run.lock ]] || fail "run.lock was left after $1"
  ! grep -q "stopped at once" "$PROGRAM_ERRORS" || fail "one $1 ended the run at once"
}
scenario_escape_running() { ended_running Escape; }
scenario_sigint_running() { ended_running SIGINT; }
scenario_sigterm_running() { ended_running SIGTERM; }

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
  start_watch "${args[@]}"
  wait_until 30 grep -q "every replica has finished" "$PROGRAM_ERRORS" || fail "the run did not finish"
  end_by "$1"
  expect_exit 0
  "$PROGRAM" --out "$TMP_DIR/plain" "${MODEL_ARGS[@]}" "${args[@]}" --quiet ||
    fail "the run without --watch failed"
  diff -r "$RUN_DIR" "$TMP_DIR/plain" >&2 || fail "the files differ from those of the run without --watch"
}
scenario_files_equal() { ended_finished Escape; }
scenario_sigint_finished() { ended_finished SIGINT; }

run_scenario
