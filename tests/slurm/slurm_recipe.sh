#!/usr/bin/env bash
# The Slurm recipe of docs/slurm.md, run on a one-node cluster of the test's own
# (scripts/slurm_cluster.sh), at a small size.
#   slurm_recipe.sh PAGE STEP_GROWTH_LAB CLUSTER_SCRIPT CASE
# The recipe's blocks are taken from that page, between the lines
# "<!-- slurm recipe: NAME -->" and "<!-- end of slurm recipe -->", and only
# their sizes are changed. Each case works in a scratch folder of its own
# with a cluster of its own, which it stops however it ends, even when killed
# outright (the case killed_outright checks that); the folder is removed when
# the case passes.
set -euo pipefail
readme=$(realpath "$1")
step=$(realpath "$2")
cluster=$(realpath "$3")
case_name=$4

# The cluster's socket lies in the scratch folder, which others must be able
# to enter (o+x).
work=$(mktemp -d "${TMPDIR:-/tmp}/slurm_recipe.XXXXXX")
chmod 755 "$work"
dir=$work/cluster
conf=$dir/slurm.conf
run=$work/run
mkdir "$run"

fail() {
  echo "FAIL ($case_name): $*" >&2
  exit 1
}

# Whatever way the case ends, the cluster is stopped; if this script is
# killed outright (no trap runs), a guard in a session of its own, which
# sees this script end, stops it.
guard=""
finish() {
  local status=$?
  trap - EXIT INT TERM
  if [[ -d $dir ]]; then
    "$cluster" stop "$dir" || status=1
  fi
  [[ -n $guard ]] && kill -- "-$guard" 2>/dev/null
  if ((status == 0)); then
    rm -rf "$work"
  else
    echo "(files left in $work)" >&2
  fi
  exit "$status"
}
trap finish EXIT
trap 'exit 130' INT TERM
setsid bash -c 'while kill -0 "$1" 2>/dev/null; do sleep 1; done; [[ -d $3 ]] && "$2" stop "$3"' \
  guard $$ "$cluster" "$dir" </dev/null >/dev/null 2>&1 &
guard=$!

# recipe NAME: the page's block NAME, as written.
recipe() {
  local text
  text=$(awk -v start="<!-- slurm recipe: $1 -->" '
    $0 == start { inside = 1; next }
    inside && $0 == "<!-- end of slurm recipe -->" { exit }
    inside && !/^```/ { print }' "$readme")
  [[ -n $text ]] || fail "the page has no block marked 'slurm recipe: $1'"
  printf '%s\n' "$text"
}

# resize TEXT FROM TO...: TEXT with each FROM, which must occur exactly once,
# replaced by its TO.
resize() {
  local text=$1 from to rest
  shift
  while (($#)); do
    from=$1 to=$2
    shift 2
    rest=${text//"$from"/}
    (((${#text} - ${#rest}) == ${#from})) || fail "the recipe does not hold '$from' exactly once"
    text=${text//"$from"/"$to"}
  done
  printf '%s\n' "$text"
}

# The recipe's sweep, small: 5 settings of 4 replicas of 60 beads, in K = 3
# tasks of at most 2 processors each.
count=3
cpus=$(($(nproc) < 2 ? 1 : 2))
small=(--replicas 4 --beads 60 --passes 20 --sample-every 5)
recipe sweep.sbatch >/dev/null
resize "$(recipe sweep.sbatch)" "--array=1-8" "--array=1-$count" "--cpus-per-task=4" "--cpus-per-task=$cpus" \
  "--replicas 16" "${small[*]}" >"$run/sweep.sbatch"
recipe submit.sh >"$run/submit.sh"
recipe failed.sh >"$run/failed.sh"

# The same sweep without shards, and a comparison of data files as the
# lab's sweep tests make it (plots are left out: their bytes belong to the
# plotting library).
"$step" --sweep unbonding=0:100:25 "${small[@]}" --quiet --out "$work/whole" || fail "the run without shards failed"
same_data() {
  diff -r -x '*.png' -x '*.svg' "$1" "$2" >/dev/null || {
    diff -r -x '*.png' -x '*.svg' "$1" "$2" | head -20 >&2
    fail "$1 and $2 differ"
  }
}

# naming TEXT: "PID COMMAND" of each process still running, less this script
# and its guard, whose command line or environment holds TEXT.
naming() {
  local files file pid stat
  # The list is complete before any other process starts here: one started
  # meanwhile would carry this script's environment, which names the folder
  # it worked in.
  files=$(grep -lzF -e "$1" /proc/[0-9]*/cmdline /proc/[0-9]*/environ 2>/dev/null | sed 's|/[a-z]*$||' | sort -u)
  for file in $files; do
    pid=${file#/proc/}
    [[ $pid == "$$" || $pid == "$guard" ]] && continue
    stat=$(<"/proc/$pid/stat") 2>/dev/null || continue
    stat=${stat##*) }
    [[ ${stat:0:1} == Z ]] && continue
    echo "$pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
  done
}

# A case killed outright (SIGKILL: no trap runs) while its jobs run: its
# guard stops its cluster, and nothing of it is left.
if [[ $case_name == killed_outright ]]; then
  inner=$work/inner
  mkdir "$inner"
  chmod 755 "$inner"
  TMPDIR=$inner bash "$0" "$readme" "$step" "$cluster" recipe_matches_whole_run >"$work/inner.log" 2>&1 &
  victim=$!
  for ((tenth = 0; tenth < 1800; tenth++)); do
    compgen -G "$inner/slurm_recipe.*/run/unbonding-sweep.task*.log" >/dev/null && break
    kill -0 "$victim" 2>/dev/null || fail "the case to be killed ended first: $(cat "$work/inner.log")"
    sleep 0.1
  done
  kill -KILL "$victim"
  wait "$victim" || true
  for ((tenth = 0; tenth < 600; tenth++)); do
    left=$(naming "$inner/")
    [[ -z $left ]] && break
    sleep 0.1
  done
  [[ -z $left ]] || fail "60 s after the case was killed, still running: $left"
  echo "$case_name: passed"
  exit 0
fi

"$cluster" start "$dir" || fail "the cluster did not start"
# The daemons' pids and sessions, to check that none is left afterwards.
daemons=$(cat "$dir"/{munged,slurmctld,slurmd}.pid)
export SLURM_CONF=$conf
bin=$(dirname "$step")
export PATH="$bin:$PATH"
cd "$run"

# submit: runs the recipe's submit lines; sets job and merge from their
# report.
submit() {
  local said
  said=$(bash submit.sh) || fail "the submit lines failed: $said"
  [[ $said =~ ^sweep:\ job\ ([0-9]+),\ merge:\ job\ ([0-9]+)$ ]] || fail "the submit lines said '$said'"
  job=${BASH_REMATCH[1]}
  merge=${BASH_REMATCH[2]}
}

# states ID: "TASK STATE EXIT" for each task of job ID ("- STATE EXIT" for
# a job that is no array), from scontrol, since there is no accounting.
states() {
  scontrol -o show job "$1" | awk '{
    task = "-"; state = ""; code = ""
    for (i = 1; i <= NF; i++) {
      split($i, kv, "=")
      if (kv[1] == "ArrayTaskId") task = kv[2]
      if (kv[1] == "JobState") state = kv[2]
      if (kv[1] == "ExitCode") code = kv[2]
    }
    print task, state, code }' | sort -n
}

# finished ID: waits until every task of job ID has ended and sets `ended`
# to their states. Its bound, 900 s on the clock, is a guard against a job
# that hangs: a job here ends within seconds, and the most loaded machine
# seen makes that minutes (the cluster keeps a finished job's record for an
# hour, slurm_cluster.sh). It runs in this shell, not in a subshell, so that
# no poll outlives the test.
finished() {
  local deadline=$((SECONDS + 900))
  while :; do
    ended=$(states "$1") || fail "scontrol does not know job $1"
    if ! awk '$2 ~ /^(PENDING|RUNNING|CONFIGURING|COMPLETING|REQUEUED|RESIZING|SUSPENDED)/ { busy = 1 } END { exit !busy }' <<<"$ended"; then
      return
    fi
    ((SECONDS < deadline)) || fail "job $1 has not ended after 900 s: $ended"
    sleep 0.1
  done
}

all_completed() {
  local want="" k
  for ((k = 1; k <= count; k++)); do want+="$k COMPLETED 0:0"$'\n'; done
  finished "$job"
  [[ "$ended"$'\n' == "$want" ]] || fail "the array's tasks ended as: $ended"
  finished "$merge"
  [[ $ended == "- COMPLETED 0:0" ]] || fail "the merge ended as: $ended; $(cat unbonding-sweep.merge.log)"
}

case "$case_name" in
recipe_matches_whole_run)
  submit
  squeue --me >/dev/null || fail "squeue --me failed"
  all_completed
  same_data "$work/whole" unbonding-sweep
  ;;

failed_task_cancels_merge)
  # Task 2 fails: a file stands where its folder goes.
  touch unbonding-sweep.part2
  submit
  finished "$merge"
  [[ $ended == "- CANCELLED 0:0" ]] || fail "the merge after a failed task ended as '$ended'"
  scontrol -o show job "$merge" | grep -q 'Reason=DependencyNeverSatisfied' ||
    fail "the merge was not cancelled for its dependency: $(scontrol -o show job "$merge")"
  finished "$job"
  [[ $ended == $'1 COMPLETED 0:0\n2 FAILED 1:0\n3 COMPLETED 0:0' ]] || fail "the array's tasks ended as: $ended"
  # The page's way to find it.
  found=$(job=$job bash failed.sh)
  [[ $(wc -l <<<"$found") == 1 && $found == *ArrayTaskId=2\ * && $found == *JobState=FAILED\ * &&
    $found == *ExitCode=1:0* ]] || fail "the failed tasks' listing: $found"
  grep -q 'unbonding-sweep.part2 exists and is not a folder' unbonding-sweep.task2.log ||
    fail "the task's log does not say why: $(cat unbonding-sweep.task2.log)"
  # Mended, the same submit lines finish the sweep.
  rm unbonding-sweep.part2
  submit
  all_completed
  same_data "$work/whole" unbonding-sweep
  ;;

*)
  fail "no such case"
  ;;
esac

# Nothing of the cluster is left: no daemon, nothing in their sessions, and
# no process that names the scratch folder in its command line or its
# environment.
cd /
unset SLURM_CONF
"$cluster" stop "$dir" || fail "the cluster did not stop"
procs=$(ps -eo pid=,sid=,stat=,args=)
left=$(awk -v daemons=" $(tr '\n' ' ' <<<"$daemons")" -v self=$$ '
  $3 !~ /^Z/ && $1 != self && (index(daemons, " " $1 " ") || index(daemons, " " $2 " "))' <<<"$procs")
left+=$(naming "$work/")
[[ -z $left ]] || fail "still running after the cluster stopped: $left"
echo "$case_name: passed"
