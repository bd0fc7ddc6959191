#!/usr/bin/env bash
# Installs what is missing, builds (Release) the one program asked for and
# runs it.
# Usage: scripts/run.sh [--screenshot FILE] [--after SECONDS] [chain_growth|step_growth]
#
# The build shows one progress line (on a terminal it is rewritten in place);
# its full output goes to build/run-build.log and is printed only if the
# build fails. Without a display, or with --screenshot, the program runs on a
# virtual display: "Run" is pressed, a screenshot is saved SECONDS later
# (default 4; to FILE, or to build/screenshots/PROGRAM.png), its path is
# printed and the script exits 0.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage() {
  echo "usage: scripts/run.sh [--screenshot FILE] [--after SECONDS] [chain_growth|step_growth]" >&2
  exit 2
}

shot=""
after=4
program=""
while (($#)); do
  case "$1" in
    --screenshot) (($# >= 2)) || usage; shot=$2; shift 2 ;;
    --after) [[ "${2:-}" =~ ^[0-9]+$ ]] || usage; after=$2; shift 2 ;;
    chain_growth | step_growth) [[ -z "$program" ]] || usage; program=$1; shift ;;
    *) usage ;;
  esac
done
program=${program:-chain_growth}
case "$program" in
  chain_growth) title="TAVIR Chain Growth" ;;
  step_growth) title="TAVIR Step Growth" ;;
esac
# The screenshot path as given, from the directory the script was started in.
[[ -n "$shot" && "$shot" != /* ]] && shot="$PWD/$shot"

"$root/scripts/setup.sh"
build="$root/build"
log="$build/run-build.log"
mkdir -p "$build"

# progress: keeps the build's output in the log and shows its last progress
# line ("[done/total] what"), rewritten in place on a terminal.
progress() {
  local line last="" width
  width=$(tput cols 2>/dev/null || echo 80)
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$log"
    [[ "$line" == \[*/*\]* ]] || continue
    last=$line
    [[ -t 1 ]] && printf '\r\033[K%s' "${line:0:width-1}"
  done
  if [[ -t 1 ]]; then
    [[ -n "$last" ]] && printf '\r\033[K'
  elif [[ -n "$last" ]]; then
    echo "$last"
  fi
}

# The programs only: the tests and benchmarks need what scripts/test.sh
# installs.
if ! cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVIR_BUILD_TESTS=OFF \
  -DTAVIR_BUILD_BENCHMARKS=OFF >"$log" 2>&1; then
  cat "$log" >&2
  echo "run: configuring the build failed (see above, or $log)" >&2
  exit 1
fi
echo "Building $program in $build"
status=0
cmake --build "$build" --target "$program" 2>&1 | progress || status=$?
if ((status != 0)); then
  # Ninja's report begins at its first FAILED line; show it from there.
  if grep -q '^FAILED:' "$log"; then sed -n '/^FAILED:/,$p' "$log" >&2; else tail -n 40 "$log" >&2; fi
  echo "run: building $program failed (full output: $log)" >&2
  exit 1
fi
exe="$build/bin/$program"

if [[ -z "$shot" && -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1; then
  exec "$exe"
fi

if [[ -z "$shot" ]]; then
  echo "No display: running $program on a virtual display and taking a screenshot."
  mkdir -p "$build/screenshots"
  shot="$build/screenshots/$program.png"
fi
mkdir -p "$(dirname "$shot")"
source "$root/scripts/xvfb.sh"
start_xvfb
pid=""
finish() {
  [[ -n "$pid" ]] && kill "$pid" 2>/dev/null
  stop_xvfb
}
trap finish EXIT
"$exe" &
pid=$!
# window_ready: the program's window is shown, moved to the top-left corner
# of the screen (without a window manager it opens partly off screen).
window_ready() {
  wid=$(xdotool search --onlyvisible --pid "$pid" --name "$title" 2>/dev/null | head -n 1) || return 1
  [[ -n "$wid" ]] || return 1
  xdotool windowmove "$wid" 0 0 2>/dev/null || return 1
  local geometry
  geometry=$(xdotool getwindowgeometry --shell "$wid" 2>/dev/null) || return 1
  grep -qx 'X=0' <<<"$geometry" && grep -qx 'Y=0' <<<"$geometry"
}
wid=""
for _ in $(seq 1 200); do
  window_ready && break
  kill -0 "$pid" 2>/dev/null || break
  wid=""
  sleep 0.1
done
if [[ -z "$wid" ]]; then
  echo "run: no window titled '$title' appeared" >&2
  exit 1
fi
sleep 1
# The window lies at the screen's origin: screen and window pixels agree.
xdotool mousemove 100 565 click 1   # "Run"
sleep "$after"
import -window "$wid" "$shot"
xdotool key Escape                  # to the window under the pointer
status=0
wait "$pid" || status=$?
pid=""
((status == 0)) || { echo "run: $program ended with status $status" >&2; exit 1; }
echo "Screenshot: $shot"
