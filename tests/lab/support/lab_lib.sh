# shellcheck shell=bash
# The kit of the lab's process tests, sourced by each of them with its own
# arguments:
#   source lab_lib.sh CHAIN_GROWTH_LAB STEP_GROWTH_LAB [CASE]
# It names the two programs chain and step, the case (the script's name
# without "lab_" when there is none) and the folder of this kit, tests_dir,
# and moves into a scratch folder of the script's own, $work, which the
# script removes when it passes and fail leaves for a look.
set -euo pipefail
chain=$1
step=$2
tests_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
script=$(basename "$0" .sh)
case_name=${3:-${script#lab_}}
work=$(mktemp -d "${TMPDIR:-/tmp}/$script.XXXXXX")
cd "$work"

fail() {
  echo "FAIL ($case_name): $*" >&2
  echo "(files left in $work)" >&2
  exit 1
}

# The data files of two run folders are the same, byte for byte. Plots are
# left out: they are drawn from the same data, but their bytes belong to the
# plotting library.
same_data() {
  diff -r -x '*.png' -x '*.svg' "$1" "$2" >/dev/null || {
    diff -r -x '*.png' -x '*.svg' "$1" "$2" | head -20 >&2
    fail "$1 and $2 differ"
  }
}

no_temporaries() {
  local left
  left=$(find "$1" -name '*.tmp*')
  [[ -z "$left" ]] || fail "temporary files left behind: $left"
}

# refused STATUS EXPECTED FOLDER COMMAND...: COMMAND ends with STATUS and one
# line on stderr that says EXPECTED, and makes no FOLDER. Its stderr stays
# in err.txt.
refused() {
  local want=$1 expected=$2 folder=$3 status
  shift 3
  set +e
  "$@" >out.txt 2>err.txt
  status=$?
  set -e
  [[ $status == "$want" ]] || fail "$*: status $status, not $want: $(cat err.txt)"
  [[ $(wc -l <err.txt) == 1 ]] || fail "$*: not one line: $(cat err.txt)"
  grep -qF -- "$expected" err.txt || fail "$*: '$(cat err.txt)' does not say '$expected'"
  [[ ! -e $folder ]] || fail "$*: $folder was made"
}

# Small worlds and few passes: the cases test bookkeeping, not physics.
small_chain=(--beads 60 --passes 20 --sample-every 5 --initiators 3 --plots none --quiet)
small_step=(--beads 60 --passes 20 --sample-every 5 --plots none --quiet)

# The worker processes of a parent, once there are `count` of them (or the
# parent has ended, or a generous while has passed), on one line.
workers_of() {
  local parent=$1 count=$2 children=""
  for _ in $(seq 1 3000); do
    children=$(pgrep -P "$parent" || true)
    [[ $(wc -w <<<"$children") -ge $count ]] && break
    kill -0 "$parent" 2>/dev/null || break
    sleep 0.01
  done
  echo $children
}

# The state of process PID as the kernel shows it (R, S, D, T, Z, ...), in
# the variable `state`; empty once the process is gone.
read_state() {
  local stat=""
  { read -r stat <"/proc/$1/stat"; } 2>/dev/null || true
  stat=${stat##*) }  # past the command's name, which may hold spaces
  state=${stat%% *}
}

# hold PID: stops PID with SIGSTOP and waits until it shows stopped; status
# 1 if it ended instead. A process stops only once it is scheduled, which on
# a loaded machine may take a while: the wait ends on the state alone, so
# that no stop is left pending behind it to strike later.
hold() {
  kill -STOP "$1" 2>/dev/null || return 1
  await "process $1 stopped or ended" ended_or_stopped "$1"
  [[ $state == T ]]
}
ended_or_stopped() {
  read_state "$1"
  [[ $state == T || $state == Z || -z $state ]]
}

# held_workers PARENT: the worker processes of PARENT that run now, each held
# (stopped and seen stopped), on one line; tried again until one at least is
# held, empty if PARENT ends first. A worker that has already ended (a zombie
# its parent has not yet reaped) is never held. While one is held, the run
# cannot end by itself: its pool waits for every worker it started. SIGCONT
# lets them go on.
held_workers() {
  local parent=$1 child held state
  while read_state "$parent" && [[ -n $state && $state != Z ]]; do
    held=()
    for child in $(pgrep -P "$parent" || true); do
      hold "$child" && held+=("$child")
    done
    if ((${#held[@]} > 0)); then
      echo "${held[@]}"
      return
    fi
    sleep 0.01
  done
}

# pending PID SIGNAL: SIGNAL (INT, TERM, ...) waits to be taken by PID, sent
# to the process or to one of its threads.
pending() {
  local bit key value mask=0
  bit=$(($(kill -l "$2") - 1))
  while read -r key value; do
    [[ $key == SigPnd: || $key == ShdPnd: ]] && mask=$((mask | 0x$value))
  done 2>/dev/null <"/proc/$1/status"
  ((mask >> bit & 1))
}

# await WHAT COMMAND...: waits until COMMAND succeeds, and fails, naming
# WHAT, if it has not after 300 s: a guard against a hang far beyond what the
# most loaded machine needs, not a measure of speed.
await() {
  local what=$1 deadline=$((SECONDS + 300))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || fail "$what: not within 300 s"
    sleep 0.005
  done
}
