#!/usr/bin/env bash
# Installs what is missing, builds (Release) and runs one program.
# Usage: scripts/run.sh [chain_growth|step_growth]
# Without a display it runs the program on a virtual one, starts a run, saves
# a screenshot after a few seconds, prints where it is and exits 0.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-chain_growth}
case "$program" in
  chain_growth) title="TAVIR Chain Growth" ;;
  step_growth) title="TAVIR Step Growth" ;;
  *) echo "usage: scripts/run.sh [chain_growth|step_growth]" >&2; exit 2 ;;
esac

"$root/scripts/setup.sh"
build="$root/build"
"$root/scripts/build.sh" "$build" Release >/dev/null
exe="$build/bin/$program"

if [[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1; then
  exec "$exe"
fi

echo "No display: running $program on a virtual display and taking a screenshot."
source "$root/scripts/xvfb.sh"
start_xvfb
trap stop_xvfb EXIT
"$exe" &
pid=$!
wid=$(timeout 20 xdotool search --sync --name "$title" | head -n 1)
xdotool windowmove "$wid" 0 0
sleep 0.5
xdotool mousemove --window "$wid" 100 565 click 1   # "Run"
sleep 4
mkdir -p "$build/screenshots"
shot="$build/screenshots/$program.png"
import -window "$wid" "$shot"
xdotool key --window "$wid" Escape
wait "$pid"
echo "Screenshot: $shot"
