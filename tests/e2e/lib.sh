# Harness of the end-to-end tests, sourced by a program's scenario script:
#
#   source lib.sh SCENARIO PROGRAM TOOLS_DIR OUT_DIR
#
#   SCENARIO   name of the shell function scenario_SCENARIO that run_scenario calls
#   PROGRAM    the program under test; it keeps its resources in <its dir>/../share/tavir/
#   TOOLS_DIR  holds e2e_screen_probe, e2e_x11_window and e2e_reference_panel
#   OUT_DIR    screenshots worth a look go to OUT_DIR/SCENARIO/
#
# Each test runs on a display of its own ($DISPLAY, see scripts/with_display.sh).
# Every wait polls the screen, the frames shown or the process against a
# deadline; the program is killed on every exit path.
#
# Exit status: 0 passed, 1 failed, 2 usage error, and 3 when the display
# itself failed: the program ended at start-up with its status for a window
# that could not be opened, and the display then no longer answered. Nothing
# is tried again here; with_display.sh may run the test again on a fresh
# display after status 3, and never after anything else.
set -euo pipefail

: "${DISPLAY:?the end-to-end tests need an X display (scripts/test.sh starts one)}"
[[ $# -eq 4 ]] || { echo "usage: SCRIPT SCENARIO PROGRAM TOOLS_DIR OUT_DIR" >&2; exit 2; }
SCENARIO=$1
PROGRAM=$2
TOOLS=$3
OUT="$4/$SCENARIO"
RESOURCES="$(cd "$(dirname "$PROGRAM")/.." && pwd)/share/tavir"
FONT="$RESOURCES/sansation.ttf"
PROBE="$TOOLS/e2e_screen_probe"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"  # display_answers
CONVERT=convert
[[ -x /usr/bin/convert ]] && CONVERT=/usr/bin/convert

APP_PID=""
WID=""
DRAGGING=""
TMP_DIR=$(mktemp -d)
rm -rf "$OUT" && mkdir -p "$OUT"

cleanup() {
  [[ -n "$DRAGGING" ]] && timeout 10 xdotool mouseup 3
  if [[ -n "$APP_PID" ]] && kill -0 "$APP_PID" 2>/dev/null; then
    kill "$APP_PID" 2>/dev/null || true
    wait_until 5 program_ended || kill -KILL "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
  fi
  rm -rf "$TMP_DIR"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP  # so that cleanup runs when the test is stopped

fail() {
  echo "FAIL: $*" >&2
  [[ -s "$PROGRAM_ERRORS" ]] && { echo "the program's error output:" >&2; cat "$PROGRAM_ERRORS" >&2; }
  if [[ -n "$APP_PID" ]] && kill -0 "$APP_PID" 2>/dev/null && [[ -n "$WID" ]]; then
    local last
    last=$(shot) && keep "$last" at-failure && echo "screen at failure: $OUT/at-failure.png" >&2
  fi
  exit 1
}

step() { echo "-- $*"; }

run_scenario() {
  declare -F "scenario_$SCENARIO" >/dev/null || { echo "unknown scenario $SCENARIO" >&2; exit 2; }
  "scenario_$SCENARIO"
  echo "PASS: $SCENARIO"
}

# x COMMAND...: runs an X client for at most 30 s (a hang, not a slow machine).
x() { timeout 30 "$@"; }

# wait_until SECONDS COMMAND...: polls COMMAND until it succeeds; fails after
# PATIENCE times SECONDS. A deadline only tells a hang from a wait: the tests
# run side by side on a machine that may be busy with more, where one
# screenshot and its comparison can take seconds.
PATIENCE=3
wait_until() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + PATIENCE * seconds))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# --- Program and window -------------------------------------------------------

# start_program [EXE]: starts the program, waits for its window, moves the
# window to the top-left corner of the screen (without a window manager it
# opens partly off screen) and waits for the idle panel, with its "Run"
# button, to be drawn. Sets APP_PID and WID. The window of an earlier run,
# which the X server may show for a moment after that program ended, could
# cover the new one: it must be gone first.
start_program() {
  local exe=${1:-$PROGRAM}
  wait_until 10 no_window_titled || fail "a window titled '$TITLE' is open already"
  launch "$exe"
  wait_until 10 shown_or_ended || fail "no window titled '$TITLE' appeared"
  if [[ -n "$WID" ]] && x xdotool windowmove "$WID" 0 0 2>/dev/null && wait_until 5 window_at_origin; then
    wait_until 10 drawn_or_ended || fail "the idle panel was not drawn"
    program_ended || return 0
  fi
  program_ended || fail "the window did not move to (0, 0)"
  ended_at_start_up
}
shown_or_ended() { find_window || program_ended; }
drawn_or_ended() {
  program_ended && return 0
  local s ok=1
  s=$(shot) || return 1
  go_reads Run "$s" && ok=0
  rm -f "$s"
  return $ok
}

# The programs' exit status for a window that could not be opened.
NO_WINDOW_STATUS=3

# ended_at_start_up: the program ended by itself while starting, which fails
# the test; with exit status 3 when it could not open its window because the
# display itself has failed.
ended_at_start_up() {
  local status=0
  wait "$APP_PID" || status=$?
  APP_PID=""
  if ((status == NO_WINDOW_STATUS)) && ! display_answers; then
    echo "the program could not open its window, and the display $DISPLAY no longer answers" >&2
    exit 3
  fi
  ((status < 128)) || fail "the program crashed at start-up (status $status)"
  fail "the program ended by itself at start-up with status $status"
}

# launch EXE: starts EXE in the background, its error output kept for a failure report.
PROGRAM_ERRORS="$OUT/program-errors.txt"
launch() {
  "$1" 2>>"$PROGRAM_ERRORS" &
  APP_PID=$!
}

# (Polled checks run their X client under a plain time limit: the poll retries.)
find_window() { WID=$(timeout 10 "$TOOLS/e2e_x11_window" find "$TITLE" "$APP_PID"); }
no_window_titled() { ! timeout 10 "$TOOLS/e2e_x11_window" find "$TITLE" >/dev/null; }
geometry() { timeout 10 xdotool getwindowgeometry --shell "$WID" | grep -E "^$1=" | cut -d= -f2; }
window_at_origin() { [[ $(geometry X) -eq 0 && $(geometry Y) -eq 0 ]]; }
window_size() { echo "$(geometry WIDTH)x$(geometry HEIGHT)"; }
window_title() { x xdotool getwindowname "$WID"; }

# expect_exit STATUS: waits for the program to end, then checks its status.
expect_exit() {
  local expected=$1 status=0
  wait_until 10 program_ended || fail "the program was still running long after it was asked to end"
  wait "$APP_PID" || status=$?
  APP_PID=""
  WID=""
  [[ $status -eq $expected ]] || fail "exit status $status, expected $expected"
}
program_ended() { ! kill -0 "$APP_PID" 2>/dev/null; }

# --- Input --------------------------------------------------------------------
# The program reads the cursor position when it handles a press, up to a frame
# later, so a test waits for each click's visible effect before it moves on.

# click X Y [TIMES]: left clicks at window pixel (X, Y).
click() {
  x xdotool mousemove --window "$WID" "$1" "$2" click --repeat "${3:-1}" --delay 40 1 || fail "could not click"
  frames 2 || fail "no frames shown after the click"  # the clicks are handled and drawn
}

# right_drag X0 Y0 X1 Y1 SETTLED...: drags with the right button and releases
# it only once the command SETTLED... succeeds (the view has followed).
right_drag() {
  local x0=$1 y0=$2 x1=$3 y1=$4
  shift 4
  DRAGGING=1
  x xdotool mousemove --window "$WID" "$x0" "$y0" mousedown 3 || fail "could not press the right button"
  # Frames shown after the press, so that a frame has seen the button held at
  # (x0, y0) before the cursor moves. Two were too few: a frame's picture can
  # land after the next frame has already read the cursor, and the drag's
  # start was missed in 2 of 20 runs on an idle machine; with four, in none of
  # 70, 40 of them beside ten busy processes.
  frames 4 || fail "no frames shown while the right button was held"
  x xdotool mousemove --window "$WID" "$x1" "$y1" || fail "could not move the mouse"
  wait_until 5 "$@" || fail "the view did not follow the drag"
  x xdotool mouseup 3 || fail "could not release the right button"
  DRAGGING=""
}

# press_key KEY: the key is released on the display, not in the window, which
# may be gone when the key closed it: a key left held down would reach the
# next program shown on the display.
press_key() {
  x xdotool keydown --window "$WID" "$1" || fail "could not press $1"
  x xdotool keyup "$1" || fail "could not release $1"
}
# frames N: waits until the window has shown N more frames (30 s at most).
frames() { "$TOOLS/e2e_x11_window" frames "$WID" "$1"; }
press_close_button() { x "$TOOLS/e2e_x11_window" close "$WID" || fail "could not send WM_DELETE_WINDOW"; }

# --- Screen ---------------------------------------------------------------------

# shot: a screenshot of the window, as a PPM file whose path is printed.
shot() {
  local file
  file=$(mktemp -p "$TMP_DIR" --suffix=.ppm shot-XXXXXX)
  x import -window "$WID" -depth 8 "ppm:$file" 2>/dev/null || return 1
  echo "$file"
}

# take: a fresh screenshot in SHOT, for the checks that follow; it replaces
# the one before, so keep a shot needed later with pin.
SHOT=""
take() {
  [[ -n "$SHOT" ]] && rm -f "$SHOT"
  SHOT=$(shot) || fail "screenshot failed"
}

# pin SHOT: a copy of SHOT that take leaves alone; its path is printed.
pin() {
  local file
  file=$(mktemp -p "$TMP_DIR" --suffix=.ppm pinned-XXXXXX)
  cp "$1" "$file"
  echo "$file"
}

# keep FILE NAME: keeps a screenshot as OUT/NAME.png.
keep() { "$CONVERT" "$1" "$OUT/$2.png"; }

count() { "$PROBE" count "$@"; }
differ() { "$PROBE" differ "$@"; }

# fill SHOT COLOUR: how many beads in the view are filled with COLOUR.
fill() { "$PROBE" fills "$1" | awk -v c="$2" '$1 == c { print $2 }'; }

# The bead colours of each program, as named by the probe.
CHAIN_COLOURS=(black blue cyan green magenta yellow)
MOLECULE_COLOURS=(blue cyan green magenta yellow black)

# fills_are all|none SHOT COLOUR...: every one of the colours fills at least
# one bead (all), or none of them fills any bead (none).
fills_are() {
  local mode=$1 s=$2
  shift 2
  "$PROBE" fills "$s" | awk -v mode="$mode" -v want=" $* " -v n_want=$# '
    index(want, " " $1 " ") { n++; if ($2 > 0) present++ }
    END { exit !(n == n_want && (mode == "all" ? present == n : present == 0)) }'
}

view_changed_since() { (($(differ "$1" "$2" 202 0 800 600) > 0)); }

# The picture before any run: white view, black 2-pixel separator at x = 200,
# and white panel background where no control lies.
empty_view() {
  (($(count "$1" 200 0 202 600 black) == 2 * 600)) &&
    (($(count "$1" 202 0 800 600 white) == 598 * 600)) &&
    (($(count "$1" 0 380 200 460 white) == 200 * 80))
}

# screen_is PREDICATE ARGS...: takes a screenshot and checks it.
screen_is() {
  take
  "$@" "$SHOT"
}
# Predicates on the view that take their own screenshots.
# frozen: the view is the same after five more frames; a running program
# changes it from frame to frame.
frozen() {
  local before
  before=$(shot) || return 1
  frames 5 || { rm -f "$before"; return 1; }
  take
  ! view_changed_since "$before" "$SHOT"
  local still=$?
  rm -f "$before"
  return $still
}
changed_since() {
  take
  view_changed_since "$1" "$SHOT"
}

# --- Panel controls compared with their reference look ------------------------------

# reference ITEM...: the controls drawn alone, from the panel geometry, with SFML
# but not the widget kit (reference_panel.cpp).
reference() {
  local file
  file=$(mktemp -p "$TMP_DIR" --suffix=.ppm reference-XXXXXX)
  x "$TOOLS/e2e_reference_panel" "$FONT" "$file" "$@" || fail "reference drawing failed"
  echo "$file"
}

# looks_like SHOT X0 Y0 X1 Y1 ITEM...: the rectangle of SHOT is pixel for pixel
# what the reference ITEMs draw there on the white panel.
looks_like() {
  local s=$1 x0=$2 y0=$3 x1=$4 y1=$5
  shift 5
  local ref
  ref=$(reference "$@")
  (($(differ "$s" "$ref" "$x0" "$y0" "$x1" "$y1") == 0))
}

# label_reads Y TEXT SHOT: the value label at (75, Y), between its row's -1
# and +1 buttons, reads TEXT.
label_reads() { looks_like "$3" 61 $(($1 - 2)) 139 $(($1 + 28)) label 75 "$1" 20 "$2"; }
# caption_reads Y TEXT SHOT: the panel line of size 15 at (10, Y) reads TEXT.
caption_reads() { looks_like "$3" 0 $(($1 - 2)) 200 $(($1 + 26)) label 10 "$1" 15 "$2"; }

# The run buttons, both 120 x 30: "btnGO" at (40, 550) and "btnPause" at (40, 510).
go_reads() { looks_like "$2" 36 548 164 582 button 40 550 120 30 "$1"; }
resume_shown() { looks_like "$1" 36 508 164 542 button 40 510 120 30 Resume; }
resume_hidden() { (($(count "$1" 36 508 164 542 white) == 128 * 34)); }

paused() { go_reads Restart "$1" && resume_shown "$1"; }
running() { go_reads Pause "$1" && resume_hidden "$1"; }

# set_steps_per_frame ROW_Y FROM TO: with the row's "-10" at (10, ROW_Y) and
# "+10" at (162, ROW_Y), both 28 x 20; FROM and TO are multiples of 10.
set_steps_per_frame() {
  local row=$1 from=$2 to=$3
  if ((to < from)); then
    click 24 $((row + 10)) $(((from - to) / 10))
  elif ((to > from)); then
    click 176 $((row + 10)) $(((to - from) / 10))
  fi
  wait_until 10 screen_is label_reads "$row" "$to" || fail "steps per frame did not become $to"
}

# --- Scenarios every program shares ---------------------------------------------

scenario_escape() {
  start_program
  press_key Escape
  expect_exit 0
}

scenario_close_button() {
  start_program
  press_close_button
  expect_exit 0
}

# The program finds its resources in <exe dir>/../share/tavir/. A copy of it in
# a tree of its own first runs with both files, then misses one.
resource_tree() {
  local tree=$TMP_DIR/tree
  rm -rf "$tree" && mkdir -p "$tree/bin" "$tree/share/tavir"
  cp "$PROGRAM" "$tree/bin/"
  cp "$RESOURCES/icon.png" "$RESOURCES/sansation.ttf" "$tree/share/tavir/"
  echo "$tree"
}

expect_runs_with_both_files() {
  local exe=$1
  step "with both files the copy runs"
  start_program "$exe"
  press_key Escape
  expect_exit 0
}

expect_fails_without() {
  local missing=$1 tree
  tree=$(resource_tree)
  local exe="$tree/bin/$(basename "$PROGRAM")"
  expect_runs_with_both_files "$exe"
  step "without $missing the program ends with status 1"
  rm "$tree/share/tavir/$missing"
  local status=0
  launch "$exe"
  wait_until 10 program_ended || fail "the program was still running long after it started"
  wait "$APP_PID" || status=$?
  APP_PID=""
  if ((status == NO_WINDOW_STATUS)) && ! display_answers; then
    echo "the program could not open its window, and the display $DISPLAY no longer answers" >&2
    exit 3
  fi
  ((status == 1)) || fail "exit status $status, expected 1"
}

scenario_missing_icon() { expect_fails_without icon.png; }
scenario_missing_font() { expect_fails_without sansation.ttf; }
