#!/usr/bin/env bash
# Starts a program with one of its resource files damaged and expects it to
# end with status 1, by itself, without a crash and without a sanitizer
# report. The program is copied into a private tree laid out like an
# installation (bin/ beside share/tavir/), so only the copy's resources are
# damaged.
#
# Usage: bad_resources.sh PROGRAM RESOURCE_DIR FILE KIND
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
set -uo pipefail
program=$1 resources=$2 file=$3 kind=$4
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
if [[ $kind == intact ]]; then
  case "$name" in
    chain_growth) title="TAVIR Chain Growth" ;;
    *) title="TAVIR Step Growth" ;;
  esac
  wid=$(timeout 30 xdotool search --sync --name "$title" | head -n 1)
  sleep 1
  [[ -n $wid ]] && xdotool key --window "$wid" Escape
  expected=0
else
  expected=1
fi
wait "$pid"
status=$?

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
