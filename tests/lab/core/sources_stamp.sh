#!/usr/bin/env bash
# The sources stamp (lab/core/WriteSourcesStamp.cmake) on a small tree of
# its own: its fingerprint is that of the published method, worked out here
# with sha256sum; it changes with a source of the folders it reads, and with
# nothing else; and it rewrites its file only when the fingerprint changes.
#   sources_stamp.sh SCRIPT
set -euo pipefail
script=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/sources_stamp.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL (sources_stamp): $*" >&2
  exit 1
}
tree=$work/tree
mkdir -p "$tree/sim/chain" "$tree/lab/core" "$tree/docs" "$tree/tests"
printf 'int a;\n' >"$tree/sim/chain/A.cpp"
printf '#pragma once\n' >"$tree/lab/core/B.hpp"
printf 'add_library(lab_core)\n' >"$tree/lab/core/CMakeLists.txt"
printf '# notes\n' >"$tree/docs/README.md"
printf 'int t;\n' >"$tree/tests/T.cpp"
printf 'not a source\n' >"$tree/lab/core/notes.txt"

stamp() {
  cmake -DSOURCE_DIR="$tree" -DFOLDERS=sim,lab -DOUTPUT="$work/stamp.cpp" -P "$script"
  sed -n 's/.*labSources = "\([0-9a-f]*\)".*/\1/p' "$work/stamp.cpp"
}
# The method by hand: one line per file, path and SHA-256, in path order.
by_hand() {
  (cd "$tree" && for path in lab/core/B.hpp lab/core/CMakeLists.txt sim/chain/A.cpp; do
    printf '%s %s\n' "$path" "$(sha256sum "$path" | cut -d' ' -f1)"
  done) | sha256sum | cut -c1-16
}

first=$(stamp)
[[ $first =~ ^[0-9a-f]{16}$ ]] || fail "not 16 hexadecimal digits: '$first'"
[[ $first == "$(by_hand)" ]] || fail "$first is not the fingerprint worked out by hand, $(by_hand)"
# Nothing of another folder, or of another kind of file, enters it; and an
# unchanged fingerprint leaves its file as it was.
touch -d '2001-01-01' "$work/stamp.cpp"
printf '# notes, edited\n' >"$tree/docs/README.md"
printf 'int t2;\n' >"$tree/tests/T.cpp"
printf 'edited\n' >"$tree/lab/core/notes.txt"
[[ $(stamp) == "$first" ]] || fail "a file outside the sources changed the fingerprint"
[[ $(stat -c %Y "$work/stamp.cpp") == $(date -d '2001-01-01' +%s) ]] || fail "an unchanged fingerprint rewrote its file"
# Each change to a source changes it: an edit, a new file, a renamed file.
printf 'int a2;\n' >"$tree/sim/chain/A.cpp"
edited=$(stamp)
[[ $edited != "$first" ]] || fail "an edited source left the fingerprint as it was"
printf 'int c;\n' >"$tree/lab/core/C.cpp"
added=$(stamp)
[[ $added != "$edited" ]] || fail "a new source left the fingerprint as it was"
mv "$tree/lab/core/C.cpp" "$tree/lab/core/D.cpp"
[[ $(stamp) != "$added" ]] || fail "a renamed source left the fingerprint as it was"
echo "sources_stamp: passed"
