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

# A page's text outside its fenced blocks.
outside_code() {
  awk '/^[ \t]*```/ { code = !code; next } !code' "$1"
}

# A page's headings, one title a line.
headings() {
  outside_code "$1" | sed -n 's/^#\{1,6\} \{1,\}//p'
}

# Titles as the anchors of links to them: lower case, punctuation dropped,
# blanks as hyphens ("A run's identity" is #a-runs-identity).
slug() {
  tr 'A-Z' 'a-z' | sed -e 's/[^a-z0-9 _-]//g' -e 's/ /-/g'
}

# The lab programs' small runs, into the current folder: every kind of
# file a run writes (a plain run with a snapshot and both plot formats, a
# run with the kernel model measured in the first, a sweep long enough for
# a bond to break, a shard), listed
# as paths within their run's folder or, in a sweep, within their
# setting's folder.
written_files() {
  "$chain" --beads 60 --initiators 6 --termination 100 --passes 30 --replicas 2 --jobs 2 --snapshot-at 0.1 \
    --plots png,svg --quiet --out plain >/dev/null
  "$chain" --beads 60 --initiators 6 --termination 100 --passes 30 --replicas 2 --jobs 2 --kernel-from plain \
    --plots png,svg --quiet --out kernel >/dev/null
  "$step" --beads 60 --passes 200 --replicas 2 --jobs 2 --sweep unbonding=0,50 --plots png,svg --quiet \
    --out sweep >/dev/null
  "$step" --beads 60 --passes 20 --replicas 2 --jobs 2 --shard 1/2 --quiet --out shard >/dev/null
  for run in plain kernel sweep shard; do
    (cd "$run" && find . -type f | sed -e 's|^\./||' -e 's|^[a-z_-]*=[^/]*/||')
  done | sort -u
}

# A file name as the reference writes it, as a pattern of the names a run
# gives: rNNNNN is a replica's number, _at_C a snapshot's conversion,
# sweep-FIGURE a figure's name, NAME=VALUE/ a sweep's setting folder, * any
# part of a name; a plot is named by its .png and stands for its .svg too.
name_pattern() {
  sed -e 's/[.]/\\./g' -e 's/NNNNNN/[0-9]{6}/g' -e 's/NNNNN/[0-9]{5}/g' -e 's/_at_C/_at_[0-9.]+/g' \
    -e 's/FIGURE/[a-z_]+/g' -e 's/\*/[^\/]*/g' -e 's/\\\.png$/\\.(png|svg)/' -e 's/^DIR\///' -e 's/^/^/' -e 's/$/$/'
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

headings)
  # Every link to a heading, and every heading a page names in quotes (see
  # "Stops"; the README's "Building and running only the lab"), is one that
  # exists.
  while IFS= read -r link; do
    [[ $link == *'#'* && $link != *://* ]] || continue
    file=${link%%#*}
    target=$source_dir/$page
    [[ -n $file ]] && target=$(dirname "$source_dir/$page")/$file
    [[ -f $target ]] || fail "link ($link) names no page"
    headings "$target" | slug | grep -qxF -- "${link#*#}" ||
      fail "link ($link): $(basename "$target") has no heading of that anchor"
  done < <(grep -o '](\([^)]*\))' "$source_dir/$page" | sed 's/^](\(.*\))$/\1/' || true)
  while IFS= read -r named; do
    title=${named#*\"}
    title=${title%\"}
    target=$source_dir/$page
    [[ $named == *"README's"* ]] && target=$source_dir/README.md
    headings "$target" | grep -qxF -- "$title" || fail "\"$title\" is no heading of $(basename "$target")"
  done < <(outside_code "$source_dir/$page" | tr '\n' ' ' | tr -s ' ' |
    grep -oE "([Ss]ee|the README's) (the README's )?\"[^\"]+\"" || true)
  ;;

files)
  # Every file docs/lab-reference.md names is one that a run writes, and
  # every file a run writes is named there. Not written by these runs: the
  # lock, held only while a run runs (lab_runs.concurrent_runs); the
  # temporaries, removed once their file is whole (lab_write_failures); the
  # live view's window pictures, saved by its S key (e2e.*_lab.watch).
  reference=$source_dir/docs/lab-reference.md
  work=$(mktemp -d "${TMPDIR:-/tmp}/docs_files.XXXXXX")
  (cd "$work" && written_files) >"$work/written.txt" || fail "a run failed (files left in $work)"
  grep -oE '`[^` ]+\.(csv|json|png|svg|lock|tmpPID)`' "$reference" | tr -d '`' | sort -u >"$work/named.txt"
  grep -vE '^run\.lock$|tmpPID$|^watch-pass-' "$work/named.txt" | while IFS= read -r name; do
    grep -qE "$(name_pattern <<<"$name")" "$work/written.txt" || fail "the reference names $name, which no run writes"
  done
  while IFS= read -r file; do
    while IFS= read -r name; do
      grep -qE "$(name_pattern <<<"$name")" <<<"$file" && continue 2
    done <"$work/named.txt"
    fail "a run writes $file, which the reference does not name"
  done <"$work/written.txt"
  rm -rf "$work"
  ;;

figures)
  # The figures the page quotes from its commands' runs are what those
  # commands print, within the noise the page states (docs_figures.py): the
  # page's blocks that write a folder its figures name are run as written,
  # at their full size, against the programs built here.
  folders=$(sed -n '/<!-- docs-test: figures/,/-->/p' "$source_dir/$page" | awk 'NF >= 3 && $1 !~ /^<!--/ { print $1 }' | sort -u)
  [[ -z $folders ]] && exit 0
  work=$(mktemp -d "${TMPDIR:-/tmp}/docs_figures.XXXXXX")
  mkdir -p "$work/build/bin"
  ln -s "$chain" "$work/build/bin/chain_growth_lab"
  ln -s "$step" "$work/build/bin/step_growth_lab"
  ran=0
  while IFS= read -r -d '' record; do
    block=${record#*$'\t'}
    for folder in $folders; do
      if grep -qE -- "--out $folder( |$)" <<<"$block"; then
        (cd "$work" && PATH="$work/build/bin:$PATH" bash -euo pipefail -c "$block" 2>/dev/null) ||
          fail "the block at line ${record%%$'\t'*} failed (files left in $work)"
        ran=1
        break
      fi
    done
  done < <(blocks_of run)
  ((ran)) || fail "no block of the page writes $folders"
  python3 "$(dirname "$0")/docs_figures.py" "$source_dir/$page" "$work" || fail "a figure is not what its command prints (files left in $work)"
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
