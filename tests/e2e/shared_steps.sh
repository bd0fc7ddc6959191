# Steps both programs' scenario scripts share, sourced after lib.sh; the
# script sets TITLE.

click_run() { click 100 565; }    # "btnGO"
click_resume() { click 100 525; } # "btnPause"

# check_startup ROW VALUE...: the window's title and size, and the idle panel
# beside an empty view: "Run" shown, "Resume" hidden, and the value label of
# each ROW reading its VALUE. The screenshot stays in SHOT for further checks.
check_startup() {
  start_program
  step "title and size"
  [[ $(window_title) == "$TITLE" ]] || fail "title is '$(window_title)'"
  [[ $(window_size) == 800x600 ]] || fail "window is $(window_size), not 800x600"
  step "the panel at start-up, beside an empty view"
  wait_until 5 screen_is go_reads Run || fail "no Run button"
  keep "$SHOT" startup
  empty_view "$SHOT" || fail "the view is not empty, or the separator or panel is wrong"
  resume_hidden "$SHOT" || fail "Resume is shown before any run"
  while (($# >= 2)); do
    label_reads "$1" "$2" "$SHOT" || fail "the value label at y = $1 does not read $2"
    shift 2
  done
}

# pause_resume_restart ROW_STEPS FRESH: on a running program, Pause stops the
# view, Resume lets the run go on, and Restart (with 0 steps per frame, the
# steps row being at ROW_STEPS) places fresh beads, which the predicate FRESH
# recognises on a screenshot.
pause_resume_restart() {
  local row_steps=$1 fresh=$2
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

  step "Restart: fresh beads ($fresh)"
  click_run
  wait_until 5 screen_is paused || fail "not paused after the second Pause"
  set_steps_per_frame "$row_steps" 250 0
  click_run
  wait_until 5 screen_is running || fail "not running after Restart"
  wait_until 5 screen_is "$fresh" || fail "Restart did not place fresh beads: $("$PROBE" fills "$SHOT" | xargs)"
  keep "$SHOT" restarted
}
