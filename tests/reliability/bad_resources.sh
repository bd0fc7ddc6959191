#!/usr/bin/env bash
# Starts a program with one of its resource files damaged and expects it to
# end with status 1, by itself, without a crash and without a sanitizer
# report. The program is copied into a private tree laid out like an
# installation (bin/ beside share/tavir/), so only the copy's resources are
# damaged.
#
# Usage: bad_resources.sh PROGRAM RESOURCE_DIR FILE KIND WINDOW_TOOL
#   FILE  icon.png | sansation.ttf
#   KIND  what is in FILE's place:
#     missing     nothing
#     empty       a file of 0 bytes
#     truncated   the first half of the real file
#     cut         the real file without its last byte
#     garbage     text, neither an image nor a font
#     unreadable  the real file without read permission, opened by an
#                 unprivileged user (root reads anything)
#     directory   a directory
#     intact      the real file: the program must start and close on Escape
#                 (checks the harness itself, as the unprivileged user)
#     trailing    the real file with bytes after its end (a PNG's IEND
#                 chunk): not damaged, so the program must start as with
#                 the real file
#   WINDOW_TOOL  tests/e2e/x11_window, which finds the window and waits for
#                its frames
#
# Exit status 0 when the program ended as expected, 1 when not, and 3 when it
# ended with its status for a window that could not be opened while the
# display itself no longer answers (a failed display, not a fault).
set -uo pipefail
program=$1 resources=$2 file=$3 kind=$4 window_tool=$5
name=$(basename "$program")

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/bin" "$tree/share/tavir"
cp "$program" "$tree/bin/$name"
cp "$resources/icon.png" "$resources/sansation.ttf" "$tree/share/tavir/"
chmod 755 "$tree" "$tree/bin" "$tree/share" "$tree/share/tavir"
chmod 644 "$tree/share/tavir/"*
target="$tree/share/tavir/$file"
size=$(stat -c %s "$target")

as_user=()
case "$kind" in
  missing) rm "$target" ;;
  empty) : >"$target" ;;
  truncated) head -c $((size / 2)) "$resources/$file" >"$target" ;;
  cut) head -c $((size - 1)) "$resources/$file" >"$target" ;;
  garbage) printf 'This is neither an image nor a font.\n%.0s' $(seq 200) >"$target" ;;
  directory) rm "$target" && mkdir "$target" ;;
  trailing) printf 'bytes after the end' >>"$target" ;;
  unreadable | intact)
    [[ $kind == unreadable ]] && chmod 000 "$target"
    if [[ $(id -u) -eq 0 ]]; then
      as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
    fi
    ;;
  *) echo "unknown kind $kind" >&2; exit 2 ;;
esac

log="$tree/stderr"
"${as_user[@]}" timeout -s KILL 60 "$tree/bin/$name" 2>"$log" &
pid=$!
if [[ $kind == intact || $kind == trailing ]]; then
  case "$name" in
    chain_growth) title="TAVIR Chain Growth" ;;
    *) title="TAVIR Step Growth" ;;
  esac
  # The window, once the program shows frames in it: it is then reading its
  # events. (The running program is timeout's child.)
  wid=""
  for _ in $(seq 1 300); do
    kill -0 "$pid" 2>/dev/null || break
    child=$(pgrep -P "$pid" | head -n 1)
    [[ -n $child ]] && wid=$(timeout 10 "$window_tool" find "$title" "$child") && break
    sleep 0.1
  done
  # (The key is released on the display: held down, it would reach the next
  # program shown there.)
  [[ -n $wid ]] && timeout 40 "$window_tool" frames "$wid" 2 && xdotool keydown --window "$wid" Escape
  xdotool keyup Escape
  expected=0
else
  expected=1
fi
wait "$pid"
status=$?

source "$(dirname "$0")/../../scripts/xvfb.sh"
if [[ $status -eq 3 ]] && ! display_answers; then
  echo "$name with $file $kind: status 3 (no window could be opened), and the display no longer answers" >&2
  exit 3
fi
fail=0
if [[ $status -ne $expected ]]; then
  echo "$name with $file $kind: status $status, expected $expected" >&2
  fail=1
fi
if grep -qE 'Sanitizer|runtime error' "$log"; then
  echo "$name with $file $kind: sanitizer report:" >&2
  cat "$log" >&2
  fail=1
fi
[[ $fail -eq 0 ]] && echo "$name with $file $kind: status $status, as expected"
exit $fail
