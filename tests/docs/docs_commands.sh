#!/usr/bin/env bash
# The commands of the README and of docs/*.md, run as a user runs them, so
# that they cannot go stale.
#   docs_commands.sh SOURCE_DIR BUILD_DIR CHAIN_GROWTH_LAB STEP_GROWTH_LAB CASE [PAGE]
# Cases:
#   run PAGE    every ```sh block of PAGE, in order, in one scratch folder;
#               the lab programs get small settings (below)
#   names PAGE  every block marked not to run names only scripts, programs,
#               options, targets and labels that exist
#   fences PAGE every fenced block says what it is: ```sh, or marked
#   paths PAGE  every repository path in backquotes and every relative link
#               names something that exists
#   options     every option a lab program's --help lists has its row in a
#               table of docs/lab-reference.md
#
# A block is not run when the line before it is one of
#   <!-- docs-test: names-only -->     the run and test commands themselves,
#                                      installation, long runs
#   <!-- slurm recipe: ... -->         cluster submission, which the Slurm
#                                      tests run on a cluster of their own
# A block of another language (```text, ```json) is shown output, never run.
#
# Small settings: in the scratch folder, build/bin/ and the PATH hold
# wrappers of the two lab programs that put --beads 60, --passes 20,
# --replicas 2 and --jobs 2 in place of what a command gives (an option the
# command sweeps is left as it is). Those are the programs' own options, as
# docs/testing.md says; nothing else of a command changes.
set -euo pipefail
source_dir=$1
build_dir=$2
chain=$3
step=$4
case_name=$5
page=${6:-}

fail() {
  echo "FAIL ($case_name ${page}): $*" >&2
  exit 1
}

# blocks PAGE: one record per fenced block, separated by NUL:
#   MODE <TAB> FIRST_LINE <TAB> the block's text (indent removed)
# MODE is run, names, shown or bare (a fence without a language, unmarked).
blocks() {
  awk '
    BEGIN { inside = 0; marker = "" }
    !inside && /^[ \t]*```/ {
      line = $0
      match(line, /^[ \t]*/); indent = RLENGTH
      sub(/^[ \t]*```/, "", line); sub(/[ \t]+$/, "", line)
      if (marker == "names") mode = "names"
      else if (line == "sh") mode = "run"
      else if (line == "") mode = "bare"
      else mode = "shown"
      inside = 1; start = NR; text = ""; next
    }
    inside && /^[ \t]*```[ \t]*$/ {
      printf "%s\t%d\t%s%c", mode, start, text, 0
      inside = 0; marker = ""; next
    }
    inside { text = text substr($0, indent + 1) "\n"; next }
    /^[ \t]*<!-- docs-test: names-only -->/ || /^[ \t]*<!-- slurm recipe: / { marker = "names"; next }
    /[^ \t]/ { marker = "" }
  ' "$1"
}

# The page's blocks of one mode, each as "FIRST_LINE<TAB>TEXT", NUL-separated.
blocks_of() {
  local mode=$1 record
  while IFS= read -r -d '' record; do
    [[ ${record%%$'\t'*} == "$mode" ]] && printf '%s\0' "${record#*$'\t'}"
  done < <(blocks "$source_dir/$page")
}

# A block's lines with their continuations joined, one command line each.
joined() {
  sed -e ':a' -e '/\\$/N; s/\\\n//; ta'
}

case "$case_name" in
fences)
  while IFS= read -r -d '' record; do
    [[ ${record%%$'\t'*} != bare ]] && continue
    rest=${record#*$'\t'}
    fail "the block at line ${rest%%$'\t'*} has no language: write \`\`\`sh, or mark it (see tests/docs/docs_commands.sh)"
  done < <(blocks "$source_dir/$page")
  ;;

run)
  work=$(mktemp -d "${TMPDIR:-/tmp}/docs_commands.XXXXXX")
  mkdir -p "$work/build/bin" "$work/path"
  for program in "$chain" "$step"; do
    name=$(basename "$program")
    cat >"$work/build/bin/$name" <<EOF
#!/usr/bin/env bash
# $name with small settings (tests/docs/docs_commands.sh)
set -euo pipefail
real='$program'
if [[ \${1:-} == merge || \${1:-} == compare || " \$* " == *" --help "* ]]; then exec "\$real" "\$@"; fi
args=()
swept=" "
while ((\$#)); do
  case \$1 in
    --beads | --passes | --replicas | --jobs) shift 2 ;;
    --beads=* | --passes=* | --replicas=* | --jobs=*) shift ;;
    --sweep) swept+="\${2%%=*} "; args+=("\$1" "\$2"); shift 2 ;;
    *) args+=("\$1"); shift ;;
  esac
done
for setting in beads=60 passes=20 replicas=2 jobs=2; do
  [[ \$swept == *" \${setting%%=*} "* ]] || args+=("--\${setting%%=*}" "\${setting#*=}")
done
exec "\$real" "\${args[@]}"
EOF
    chmod +x "$work/build/bin/$name"
    ln -s "$work/build/bin/$name" "$work/path/$name"
  done
  script=$work/commands.sh
  {
    echo 'set -euo pipefail'
    while IFS= read -r -d '' record; do
      printf 'echo "== %s, the block at line %s" >&2\n' "$page" "${record%%$'\t'*}"
      printf '%s\n' "${record#*$'\t'}"
    done < <(blocks_of run)
  } >"$script"
  (cd "$work" && PATH="$work/path:$PATH" bash "$script") || fail "a command failed (files left in $work)"
  rm -rf "$work"
  ;;

names)
  targets=$(cmake --build "$build_dir" --target help 2>/dev/null | sed -n 's/^\([^:]*\):.*/\1/p')
  labels=$(cd "$build_dir" && ctest --print-labels | sed -n 's/^  *//p')
  while IFS= read -r -d '' record; do
    at=${record%%$'\t'*}
    while IFS= read -r line; do
      line=${line%%#*}
      line=${line//;/ ; }
      line=${line//\"/}
      read -r -a words <<<"$line"
      command=""
      for ((i = 0; i < ${#words[@]}; i++)); do
        word=${words[i]}
        next=${words[i + 1]:-}
        case $word in
          scripts/*)
            [[ -x $source_dir/$word ]] || fail "line $at: $word is not an executable script"
            command=script:$source_dir/$word ;;
          *chain_growth_lab | *step_growth_lab)
            [[ $(basename "$word") == chain_growth_lab ]] && command=lab:$chain || command=lab:$step
            [[ $next == merge || $next == compare ]] && command+=" $next" ;;
          cmake | ctest) command=$word ;;
          --target)
            for ((j = i + 1; j < ${#words[@]}; j++)); do
              [[ ${words[j]} == -* || ${words[j]} == '&&' || ${words[j]} == ';' ]] && break
              grep -qx -- "${words[j]}" <<<"$targets" || fail "line $at: no target ${words[j]}"
            done ;;
          -D*=*)
            option=${word#-D}
            option=${option%%=*}
            [[ $option == CMAKE_* ]] || grep -rqsw -- "$option" "$source_dir/CMakeLists.txt" "$source_dir/cmake" \
              "$source_dir/tests" || fail "line $at: no cache option $option" ;;
          -L)
            [[ $command == ctest ]] || continue
            for label in ${next//[\'|]/ }; do
              grep -qx -- "$label" <<<"$labels" || fail "line $at: no test label $label"
            done ;;
          --*)
            option=${word%%=*}
            case $command in
              script:*) grep -q -- "$option" "${command#script:}" || fail "line $at: ${command#script:} has no $option" ;;
              lab:*)
                read -r -a program <<<"${command#lab:}"
                grep -qE -- "$option( |$)" <<<"$("${program[@]}" --help)" || fail "line $at: ${program[*]} has no $option" ;;
            esac ;;
          '&&' | '|' | ';' | ':::' | sbatch | parallel | time | */time | squeue | scontrol | cd | echo) command="" ;;
        esac
      done
    done < <(printf '%s' "${record#*$'\t'}" | joined)
  done < <(blocks_of names)
  ;;

paths)
  folders='sim|ui|frame|apps|lab|tests|bench|scripts|cmake|docs|resources'
  page_dir=$(dirname "$source_dir/$page")
  while IFS= read -r path; do
    path=${path%%[:,]}
    compgen -G "$source_dir/$path" >/dev/null || fail "\`$path\` does not exist"
  done < <(grep -o '`[^`]*`' "$source_dir/$page" | tr -d '`' | awk '{ print $1 }' | grep -E "^($folders)/" || true)
  while IFS= read -r link; do
    target=${link%%#*}
    [[ -z $target || $target == *://* ]] && continue
    [[ -e $page_dir/$target ]] || fail "link ($link) names nothing"
  done < <(grep -o '](\([^)]*\))' "$source_dir/$page" | sed 's/^](\(.*\))$/\1/' || true)
  ;;

options)
  reference=$source_dir/docs/lab-reference.md
  for help in "$chain --help" "$step --help" "$chain merge --help" "$step merge --help" "$chain compare --help" \
    "$step compare --help"; do
    read -r -a program <<<"$help"
    while IFS= read -r option; do
      grep -q -- "^| \`$option[ \`]" "$reference" || fail "docs/lab-reference.md has no row for $option (${program[*]})"
    done < <("${program[@]}" | grep -oE '^ +(-[a-z],)?--[a-z][a-z-]*' | sed 's/.*--/--/' | grep -vx -- '--help')
  done
  ;;

*)
  fail "unknown case"
  ;;
esac
