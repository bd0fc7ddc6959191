#!/usr/bin/env bash
# Installs what is missing, builds (Release) the one program asked for and
# runs it.
# Usage: scripts/run.sh [--screenshot FILE] [--after SECONDS] [chain_growth|step_growth]
#        scripts/run.sh --web [--screenshot FILE] [--after SECONDS] [--seed N] [chain_growth|step_growth]
#
# The build shows one progress line (on a terminal it is rewritten in place);
# its full output goes to build/run-build.log and is printed only if the
# build fails. Without a display, or with --screenshot, the program runs on a
# virtual display: "Run" is pressed, a screenshot is saved SECONDS later
# (default 4; to FILE, or to build/screenshots/PROGRAM.png), its path is
# printed and the script exits 0.
#
# With --web it builds the browser pages instead, copies them into web/dist/
# (the single files PROGRAM.html, and the served form in web/dist/served/)
# and says which file to open. With --screenshot as well, headless Chromium
# opens the single file, "Run" pressed as it opens (with --seed, the page's
# ?seed=N), and saves a screenshot SECONDS later on the page's own clock.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage() {
  echo "usage: scripts/run.sh [--web] [--screenshot FILE] [--after SECONDS] [--seed N (with --web)] [chain_growth|step_growth]" >&2
  exit 2
}

shot=""
after=4
program=""
web=false
seed=""
while (($#)); do
  case "$1" in
    --web) web=true; shift ;;
    --seed) [[ "${2:-}" =~ ^[0-9]+$ ]] || usage; seed=$2; shift 2 ;;
    --screenshot) (($# >= 2)) || usage; shot=$2; shift 2 ;;
    --after) [[ "${2:-}" =~ ^[0-9]+$ ]] || usage; after=$2; shift 2 ;;
    chain_growth | step_growth) [[ -z "$program" ]] || usage; program=$1; shift ;;
    *) usage ;;
  esac
done
program=${program:-chain_growth}
[[ -z "$seed" ]] || $web || usage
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
# Both pages build in seconds; the program named is the one opened.
target=$program
$web && target=web_pages
echo "Building $target in $build"
status=0
cmake --build "$build" --target "$target" 2>&1 | progress || status=$?
if ((status != 0)); then
  # Ninja's report begins at its first FAILED line; show it from there.
  if grep -q '^FAILED:' "$log"; then sed -n '/^FAILED:/,$p' "$log" >&2; else tail -n 40 "$log" >&2; fi
  echo "run: building $target failed (full output: $log)" >&2
  exit 1
fi
exe="$build/bin/$program"

if $web; then
  # The pages where a teacher finds them: web/dist/ (not kept in git).
  dist="$root/web/dist"
  rm -rf "$dist.tmp$$"
  mkdir -p "$dist.tmp$$/served"
  cp "$build/web/dist/"*.html "$dist.tmp$$/"
  cp "$build/web/served/"* "$dist.tmp$$/served/"
  rm -rf "$dist"
  mv "$dist.tmp$$" "$dist"
  page="$dist/$program.html"
  if [[ -z "$shot" ]]; then
    echo "Open web/dist/$program.html in a browser: one file with everything inside, to copy anywhere."
    echo "For a web server, put the folder web/dist/served/ on it and open $program.html there."
    exit 0
  fi
  chromium=$(command -v chromium || command -v chromium-browser || true)
  [[ -n "$chromium" ]] || { echo "run: chromium not found (Debian package chromium; scripts/setup.sh)" >&2; exit 1; }
  mkdir -p "$(dirname "$shot")"
  profile=$(mktemp -d)
  trap 'rm -rf "$profile"' EXIT
  flags=(--headless=new --disable-gpu --disable-quic --no-first-run --disable-background-networking
    --disable-component-update --disable-sync --hide-scrollbars --force-device-scale-factor=1
    --window-size=800,600 "--user-data-dir=$profile")
  # Chromium refuses to start as root without it.
  (($(id -u) == 0)) && flags+=(--no-sandbox)
  url="file://$page?run=1"
  [[ -n "$seed" ]] && url+="&seed=$seed"
  # The page's clock runs on virtual time: SECONDS of the page's frames,
  # however long they take to compute.
  if ! "$chromium" "${flags[@]}" "--virtual-time-budget=$((after * 1000))" "--screenshot=$shot" "$url" \
    >>"$log" 2>&1 || [[ ! -s "$shot" ]]; then
    echo "run: chromium took no screenshot (its output is in $log)" >&2
    exit 1
  fi
  echo "Screenshot: $shot"
  exit 0
fi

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
