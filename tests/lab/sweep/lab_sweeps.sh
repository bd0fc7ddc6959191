#!/usr/bin/env bash
# The lab's sweeps, shards, merges, resumes and stops, run as a user runs
# them: the programs as processes, their files compared byte for byte.
#   lab_sweeps.sh CHAIN_GROWTH_LAB STEP_GROWTH_LAB CASE
# Each case works in a scratch folder of its own and removes it when it passes.
source "$(dirname "$0")/../support/lab_lib.sh" "$@"

# Runs a split into K shards, shard by shard, last first, then merges them.
run_split() {
  local program=$1 jobs=$2 count=$3 name=$4
  shift 4
  local parts=()
  for ((k = count; k >= 1; k--)); do
    "$program" "$@" --jobs "$jobs" --shard "$k/$count" --out "$name.part$k" || fail "shard $k/$count failed"
    parts+=("$name.part$k")
  done
  "$program" merge "${parts[@]}" --out "$name" --quiet || fail "merge of $name failed"
}

# interrupted COMMAND...: runs COMMAND (stderr to err.txt) and sends it
# SIGINT while its workers run: those that run are held (held_workers)
# before it is signalled, and let go once it has passed the stop on to
# them, so that the stop lands inside their replicas however loaded the
# machine. Sets worker, one of them (empty if the command ended before one
# was seen), and status, the command's exit status.
interrupted() {
  set +e
  "$@" 2>err.txt &
  local parent=$! held one
  held=$(held_workers "$parent")
  worker=${held%% *}
  kill -INT "$parent"
  if [[ -n $held ]]; then
    for one in $held; do await "the stop passed on to worker $one" pending "$one" INT; done
    # shellcheck disable=SC2086
    kill -CONT $held
  fi
  wait "$parent"
  status=$?
  set -e
}

# A worker of the given parent caught while it runs and held (stopped), so
# that a signal sent to it next lands inside its task; the others held with
# it go on. Empty if the parent ended first.
running_worker_of() {
  local held
  held=$(held_workers "$1")
  # shellcheck disable=SC2086
  [[ $held == *" "* ]] && kill -CONT ${held#* }
  echo "${held%% *}"
}

case "$case_name" in
shards_match_whole_run)
  # Any split, any number of jobs, merges into the files of one run.
  for program in "$chain" "$step"; do
    if [[ $program == "$chain" ]]; then args=("${small_chain[@]}" --sweep termination=0,200); else args=("${small_step[@]}" --sweep unbonding=0,50); fi
    args+=(--replicas 4 --seed 11)
    "$program" "${args[@]}" --jobs 1 --out whole || fail "the whole run failed"
    [[ -f whole/sweep.csv ]] || fail "no sweep.csv"
    "$program" "${args[@]}" --jobs 4 --out whole4
    same_data whole whole4
    for jobs in 1 4; do
      for count in 1 3 7; do
        run_split "$program" "$jobs" "$count" "split.j$jobs.k$count" "${args[@]}"
        same_data whole "split.j$jobs.k$count"
      done
    done
    rm -rf whole whole4 split.*
  done
  ;;

shards_by_gnu_parallel)
  command -v parallel >/dev/null || fail "GNU parallel is not installed (scripts/setup.sh installs it)"
  args=("${small_step[@]}" --sweep unbonding=0:100:50 --sweep energy=20,50 --replicas 3 --seed 5)
  "$step" "${args[@]}" --jobs 2 --out whole
  parallel --will-cite -j 4 "$step" "${args[@]}" --jobs 1 --shard {}/5 --out part{} ::: 1 2 3 4 5 ||
    fail "GNU parallel ran a failing shard"
  "$step" merge part1 part2 part3 part4 part5 --out merged --quiet
  same_data whole merged
  ;;

sweep_files)
  # Three settings from start:stop:step, one row each, and the plots.
  "$step" --beads 60 --passes 20 --quiet --sweep unbonding=0:100:50 --replicas 2 --plot-figure pdi,xn --out sweep
  [[ $(head -n 1 sweep/sweep.csv | cut -d, -f1-5) == "setting,unbonding,replicas,replicas_complete,complete" ]] ||
    fail "sweep.csv header: $(head -n 1 sweep/sweep.csv)"
  rows=$(tail -n +2 sweep/sweep.csv | cut -d, -f1-5 | tr '\n' ' ')
  [[ $rows == "unbonding=0,0,2,2,true unbonding=50,50,2,2,true unbonding=100,100,2,2,true " ]] ||
    fail "sweep.csv rows: $(tail -n +2 sweep/sweep.csv | cut -d, -f1-5)"
  head -n 1 sweep/sweep.csv | grep -q ',pdi_mean,pdi_se,' || fail "sweep.csv has no pdi mean and standard error"
  for figure in pdi xn; do
    [[ $(head -c 8 "sweep/sweep-$figure.png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] ||
      fail "sweep-$figure.png is not a PNG file"
  done
  for setting in unbonding=0 unbonding=50 unbonding=100; do
    for file in summary.json series.csv distribution.csv replicas/r00000.json replicas/r00001.json; do
      [[ -s "sweep/$setting/$file" ]] || fail "no $setting/$file"
    done
  done
  # A plain run is one setting, written into the folder itself.
  "$chain" "${small_chain[@]}" --termination 200 --replicas 2 --out plain
  [[ -f plain/summary.json && ! -e plain/sweep.csv ]] || fail "a plain run is not written into its folder"
  ;;

usage_errors)
  # Each is one line on stderr and status 2, before anything runs.
  while IFS='|' read -r expected args; do
    [[ -z "$args" ]] && continue
    # shellcheck disable=SC2086
    refused 2 "$expected" never "$step" ${small_step[*]} $args --out never
  done <<'TABLE'
'foo' is not a numeric option of this program|--sweep foo=1,2
'--energy' is not a numeric option|--sweep --energy=1
'x' is not a finite number|--sweep energy=1,x
'1:2' is not start:stop:step|--sweep energy=1:2
the step of start:stop:step must be above 0|--sweep energy=1:2:0
the value 10 is given twice|--sweep energy=10,20,10
'energy' is swept twice|--sweep energy=1,2 --sweep energy=3
'energy' is swept and also given as --energy|--sweep energy=1,2 --energy 3
unbonding=500: |--sweep unbonding=50,500
energy=-5: --energy: '-5' is not a number 0 or more|--sweep energy=-5,5
box=1: |--sweep box=30,1
--shard: k in '4/3' must be from 1 to 3|--shard 4/3
--shard: 'two' is not k/K|--shard two
--jobs|--jobs 0
--plot-figure: 'nope' is not a figure|--sweep energy=1,2 --plot-figure nope
TABLE
  # Outside a Slurm job array there is no place to take for --shard auto.
  refused 2 "--shard auto: this is not a task of a Slurm job array (SLURM_ARRAY_TASK_ID is not set)" never \
    env -u SLURM_ARRAY_TASK_ID "$step" "${small_step[@]}" --shard auto --out never
  refused 2 "merge: DIR is required" somewhere "$step" merge --out somewhere
  ;;

merge_refusals)
  args=("${small_step[@]}" --sweep unbonding=0,50 --replicas 3)
  for k in 1 2 3; do "$step" "${args[@]}" --shard "$k/3" --out "s$k"; done
  "$step" "${args[@]}" --shard 2/3 --seed 2 --out seed2
  "$step" "${args[@]}" --shard 2/3 --energy 40 --out energy40
  "$step" "${args[@]}" --shard 2/4 --out split4
  "$chain" "${small_chain[@]}" --sweep termination=0,200 --replicas 3 --shard 2/3 --out chain2
  cp -r s2 sources2
  sed -i 's/"sources": "[^"]*"/"sources": "0000000000000000"/' sources2/run.json
  # The same sources in a checkout with an edited file elsewhere: another
  # version, the same run.
  cp -r s2 dirty2
  sed -i 's/"version": "[^"]*"/"version": "another-version-dirty"/' dirty2/run.json
  # Three parts of one run, all from a build of other sources.
  for k in 1 2 3; do
    cp -r "s$k" "built$k"
    sed -i 's/"sources": "[^"]*"/"sources": "0000000000000000"/' "built$k/run.json"
  done
  cp -r s3 holey3
  rm holey3/unbonding=50/replicas/r00002.json
  cp -r s1 extra1
  cp s2/unbonding=0/replicas/r00002.json extra1/unbonding=0/replicas/
  mkdir plainfolder
  while IFS='|' read -r expected parts; do
    [[ -z "$parts" ]] && continue
    # shellcheck disable=SC2086
    refused 1 "$expected" merged "$step" merge $parts --out merged
  done <<'TABLE'
merge: seed2 and s1 have different seeds (2, 1)|s1 seed2 s3
merge: energy40 and s1 have different settings (energy 40.0 against 50.0)|s1 energy40 s3
merge: split4 and s1 are parts of different splits (shard 2/4, shard 1/3)|s1 split4 s3
merge: sources2 and s1 were computed by different sources (sources 0000000000000000 of version|s1 sources2 s3
merge: the parts were computed by sources 0000000000000000 (version|built1 built2 built3
chain2 and s1 come from different programs (chain_growth_lab, step_growth_lab)|s1 chain2 s3
merge: s2 and s2 overlap: both are shard 2/3|s1 s2 s2 s3
merge: extra1 and s2 overlap: both hold replica 2 of unbonding=0|extra1 s2 s3
merge: parts are missing: shard 3/3 is not among the folders|s1 s2
merge: parts are missing: shards 1/3, 3/3 are not among the folders|s2
merge: parts are missing: replica 2 of unbonding=50 is not in holey3 (shard 3/3)|s1 s2 holey3
merge: plainfolder holds no run.json: not the folder of a lab run|s1 plainfolder s3
TABLE
  "$step" merge s1 s2 s3 --out merged --quiet || fail "the three shards do not merge"
  "$step" merge s1 dirty2 s3 --out merged-dirty --quiet || fail "a part of another version of the same sources is refused"
  same_data merged merged-dirty
  ;;

merge_replica_checks)
  # A shard's replica file, or its well-mixed file, changed after the run,
  # replaced by JSON that is not one or missing: merge refuses it, naming the
  # file in its part and what is wrong, and writes nothing.
  args=("${small_step[@]}" --sweep unbonding=0,50 --replicas 2)
  for k in 1 2; do "$step" "${args[@]}" --shard "$k/2" --out "s$k"; done
  "$step" "${args[@]}" --out whole
  # refuse_changed PART FILE CHANGE EXPECTED: a copy of PART, named bad, with
  # FILE changed by CHANGE (a jq filter; replace:JSON, the file's new text;
  # python:CODE, run on the file's JSON as r, with integers of any size;
  # from:NAME, the file of that name beside it; delete), is refused.
  refuse_changed() {
    local part=$1 file=$2 change=$3 expected=$4 program=$step
    [[ $part == c* ]] && program=$chain
    rm -rf bad && cp -r "$part" bad
    case $change in
      replace:*) printf '%s\n' "${change#replace:}" >"bad/$file" ;;
      python:*) python3 -c "import json, sys
r = json.load(open(sys.argv[1]))
${change#python:}
json.dump(r, open(sys.argv[1], 'w'))" "bad/$file" ;;
      from:*) cp "$part/$(dirname "$file")/${change#from:}" "bad/$file" ;;
      delete) rm "bad/$file" ;;
      *) jq "$change" "$part/$file" >"bad/$file" ;;
    esac
    local others=(s2)
    [[ $part == c* ]] && others=(c2)
    refused 1 "$expected" merged "$program" merge bad "${others[@]}" --out merged
  }
  file=unbonding=0/replicas/r00000.json
  while IFS='|' read -r change expected; do
    [[ -z "$change" ]] && continue
    refuse_changed s1 "$file" "$change" "$expected"
  done <<'TABLE'
.result.final_counts[1] += 1|bad/unbonding=0/replicas/r00000.json its final histogram counts 61 beads, not the run's 60
.result.final_counts[1] -= 100|has a negative count at length 1
.result.final_counts[1] = -1000|has a negative count at length 1
python:r["result"]["final_counts"][4] += 2**62|counts more than 9223372036854775807 beads, not the run's 60
.result.final_counts += [range(0; 100) * 0]|r00000.json holds a list of more than 61 values
.result.passes = 10|r00000.json is complete after 10 passes, not the run's 20
.result.passes = 25|ran 25 passes, more than the run's 20
.result.passes = 100.7|r00000.json: not a replica record: passes is not a whole number
.result.replica = 4294967296|not a replica record: replica 4294967296 is outside 0 to 2147483647
.result.samples[1].pass = 7|has a sample at pass 7, off the run's schedule
.result.samples[0].figures = [0]|has 1 figures at pass 0, not the model's 7
.result.samples[0].figures[0] = 5|has conversion 5 at pass 0, outside 0 to 1
.result.samples[1].figures[2] = 1e308|has xn 1e+308 at pass 5, outside 1 to 60
.result.samples[1].figures[0] = null|has no conversion at pass 5
.result.samples[1].figures[1] = null|has no molecules at pass 5
.result.samples[1].figures[1] = -3|has molecules -3 at pass 5, outside 0 to 60
.result.samples = []|has no samples
.result.replica = 1|records replica 1 under the name of replica 0
.identity.settings.energy = 40|r00000.json belongs to another run than bad/run.json
.identity.seed = 2|r00000.json belongs to another run than bad/run.json
replace:{"format": "tavir-lab-replica-1", "identity": {}, "result": {"replica": 0}}|r00000.json: not a replica record
replace:[1, 2, 3]|r00000.json is not a replica file
replace:{"half|r00000.json is not a replica file
TABLE
  file=unbonding=0/well_mixed/r00000.json
  while IFS='|' read -r change expected; do
    [[ -z "$change" ]] && continue
    refuse_changed s1 "$file" "$change" "$expected"
  done <<'TABLE'
delete|merge: parts are missing: replica 0 of unbonding=0 in bad has no well-mixed file (rerun that shard with --resume)
.task.box_replica = 1|bad/unbonding=0/well_mixed/r00000.json belongs to box replica 1, not 0
from:r00001.json|bad/unbonding=0/well_mixed/r00000.json belongs to box replica 1, not 0
.task.equal_conversion_target = 0.5|well_mixed/r00000.json aims at conversion 0.5, not box replica 0's final 0.45
.task.replicas = .task.replicas[0:9]|holds 9 well-mixed replicas, not the task's 10
.task.replicas[0].result.replica = 5|holds well-mixed replica 5 where the task has well-mixed replica 0
.task.replicas[0].result.replica = 4294967296|well_mixed/r00000.json: not a replica record: replica 4294967296 is outside 0 to 2147483647
.task.replicas[0].result.passes = 100.7|well_mixed/r00000.json: not a replica record: passes is not a whole number
.task.replicas[3].result.samples[1].figures[0] = 5|well-mixed replica 3: has conversion 5 at pass 5, outside 0 to 1
.task.replicas[1].result.final_counts[1] = -1000|well-mixed replica 1: its final histogram has a negative count at length 1
.task.replicas[2].equal_conversion_pass = 100|well-mixed replica 2: reached the box's conversion at pass 100, which it cannot have
.task.replicas[0].equal_conversion_counts += [range(0; 1000) * 0]|well_mixed/r00000.json holds a list of more than 784 values
.task.box_rates.ends[0] = -5|the box's reaction tally has an impossible count in bin 0
.identity.seed = 2|bad/unbonding=0/well_mixed/r00000.json belongs to another run
replace:[1, 2, 3]|bad/unbonding=0/well_mixed/r00000.json is not a well-mixed file
TABLE
  "$step" merge s1 s2 --out merged --quiet || fail "the untouched shards do not merge"
  same_data whole merged
  rm -rf merged
  # A shard that lost a well-mixed file is finished by --resume, and merges
  # into the whole run's files.
  rm s1/unbonding=0/well_mixed/r00001.json
  "$step" "${args[@]}" --shard 1/2 --resume --out s1
  "$step" merge s1 s2 --out merged --quiet || fail "the resumed shard does not merge"
  same_data whole merged
  rm -rf merged
  # Chain growth's chains hold the initiators (3 here) and at most every bead.
  for k in 1 2; do "$chain" "${small_chain[@]}" --replicas 2 --shard "$k/2" --out "c$k"; done
  while IFS='|' read -r change expected; do
    [[ -z "$change" ]] && continue
    refuse_changed c1 replicas/r00000.json "$change" "$expected"
  done <<'TABLE'
.result.final_counts = [0, 2]|its final histogram counts 2 beads, not from 3 to 60 in this run
.result.final_counts = [0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 60]|counts 1201 beads, not from 3 to 60
.result.samples[0].figures[14] = 1.5|has waiting_fraction 1.5 at pass 0, outside 0 to 1
.result.samples[1].figures[5] = 0.5|has pdi 0.5 at pass 5, outside 1 to 60
TABLE
  "$chain" merge c1 c2 --out merged --quiet || fail "the untouched chain shards do not merge"
  ;;

snapshots)
  # program | arguments | what summary.json must say | a line stderr must have ("-" for none)
  while IFS='|' read -r program arguments condition message; do
    [[ -z "$program" ]] && continue
    bin=$chain
    [[ "$program" == step ]] && bin=$step
    rm -rf snap
    # shellcheck disable=SC2086
    "$bin" $arguments --plots none --out snap 2>err.txt || fail "$program $arguments failed: $(cat err.txt)"
    jq -e "$condition" snap/summary.json >/dev/null ||
      fail "$program $arguments: summary.json does not satisfy $condition: $(jq -c .snapshots snap/summary.json)"
    if [[ "$message" == - ]]; then
      grep -q "snapshot" err.txt && fail "$program $arguments: stderr speaks of a snapshot: $(cat err.txt)"
    else
      grep -qF -- "$message" err.txt || fail "$program $arguments: stderr lacks '$message': $(cat err.txt)"
    fi
  done <<'TABLE'
chain|--beads 100 --initiators 10 --energy 0 --passes 300 --replicas 4 --until-conversion 0.5 --snapshot-at 0.3|.snapshots[0].replicas_reached == 4 and .snapshots[0].note == null and .snapshots[0].theory.figures.xn.replicas == 4 and .snapshots[0].theory.figures.xn.measured_mean > 1 and .snapshots[0].theory.distance.verdict == "no verdict (fewer than 8 replicas)"|-
chain|--beads 100 --initiators 10 --energy 0 --termination 200 --passes 200 --replicas 4 --snapshot-at 0.2|.snapshots[0].replicas_reached == 4 and .snapshots[0].theory.figures.pdi.replicas == 4 and .snapshots[0].theory.law.law == "geometric from 2"|-
step|--beads 100 --passes 100 --replicas 4 --snapshot-at 0.3|.snapshots[0].replicas_reached == 4 and .snapshots[0].theory.figures.xn.replicas == 4 and .snapshots[0].theory.law.law != null|-
step|--beads 100 --passes 20 --replicas 4 --snapshot-at 0.99|.snapshots[0].replicas_reached == 0 and .snapshots[0].note == "the snapshot at conversion 0.99 was reached by no replica of 4; distribution_at_0.99.csv holds its header only"|the snapshot at conversion 0.99 was reached by no replica of 4; distribution_at_0.99.csv holds its header only
TABLE
  # With --until-conversion each replica is carried forward at its last
  # value once it stops: every replica has a row at every scheduled pass of series.csv,
  # running 0 past its end with the values of its last running row.
  "$chain" --beads 100 --initiators 10 --energy 0 --passes 300 --replicas 4 --until-conversion 0.5 --plots png \
    --snapshot-at 0.3,0.99 --quiet --out carried
  # A snapshot reached is plotted; one that no replica reached is not.
  [[ -f carried/distribution_at_0.3.png && ! -e carried/distribution_at_0.99.png ]] ||
    fail "snapshot plots: $(ls carried)"
  python3 - carried/series.csv <<'PY' || fail "series.csv does not carry stopped replicas forward"
import csv, sys
rows = list(csv.DictReader(open(sys.argv[1])))
# The schedule: every 10 passes, as --sample-every's default; a replica's
# own last pass where it stopped lies off it.
passes = sorted({int(r["pass"]) for r in rows if int(r["pass"]) % 10 == 0})
figures = [k for k in rows[0] if k not in ("replica", "pass", "running", "run_id")]
by_replica = {}
for r in rows:
    by_replica.setdefault(r["replica"], []).append(r)
assert len(by_replica) == 4, by_replica.keys()
carried = 0
for replica, own in by_replica.items():
    assert [int(r["pass"]) for r in own if int(r["pass"]) % 10 == 0] == passes, (replica, "not every pass")
    last = None
    for r in own:
        if r["running"] == "1":
            assert last is None or last["running"] == "1", (replica, "running again after being carried")
        else:
            carried += 1
            assert [r[f] for f in figures] == [last[f] for f in figures], (replica, "carried value changed")
            continue
        last = r
    assert float(last["conversion"]) >= 0.5 or int(last["pass"]) == 300, (replica, "stopped short of the target")
assert carried > 0, "no replica stopped early"
PY
  ;;

killed_worker_then_resume)
  # Replicas long enough that a worker is caught while it runs.
  args=(--beads 300 --passes 1000 --sample-every 50 --plots none --quiet --sweep unbonding=0,50 --replicas 3)
  "$step" "${args[@]}" --jobs 3 --out whole
  set +e
  "$step" "${args[@]}" --jobs 2 --out killed 2>err.txt &
  parent=$!
  victim=$(running_worker_of "$parent")
  [[ -n "$victim" ]] && kill -KILL "$victim"
  wait "$parent"
  status=$?
  set -e
  [[ -n "$victim" ]] || fail "no worker was seen running"
  [[ $status == 1 ]] || fail "a run with a killed worker ended with status $status, not 1"
  grep -q "(process $victim) was killed by signal 9" err.txt || fail "the error does not name the worker: $(cat err.txt)"
  no_temporaries killed
  # Only the killed worker's replica is lost.
  [[ $(find killed -path '*/replicas/r0*.json' | wc -l) == 5 ]] || fail "not exactly one replica lost: $(find killed -name 'r0*.json')"
  "$step" "${args[@]}" --jobs 2 --resume --out killed 2>err.txt || fail "the resumed run failed: $(cat err.txt)"
  same_data whole killed
  ;;

sigint_then_resume)
  # Replicas long enough (1000 passes, about 0.4 s each on one processor)
  # that the test sees a worker running many times over before the last
  # one ends.
  args=(--beads 300 --passes 1000 --sample-every 50 --plots none --sweep unbonding=0,50 --replicas 3)
  "$step" "${args[@]}" --quiet --jobs 3 --out whole
  interrupted "$step" "${args[@]}" --jobs 3 --out stopped
  [[ -n "$worker" ]] || fail "no worker was seen running"
  [[ $status == 130 ]] || fail "a stopped run ended with status $status, not 130: $(cat err.txt)"
  # Every worker stopped with its parent.
  ! kill -0 "$worker" 2>/dev/null || fail "worker $worker still runs"
  no_temporaries stopped
  grep -q '"complete": false' stopped/unbonding=0/summary.json stopped/unbonding=50/summary.json ||
    fail "no summary is marked incomplete"
  "$step" "${args[@]}" --quiet --jobs 3 --resume --out stopped || fail "the resumed run failed"
  same_data whole stopped
  ;;

resume_refuses_another_run)
  "$step" "${small_step[@]}" --sweep unbonding=0,50 --replicas 2 --out run
  refused 1 "step_growth_lab: --resume: run holds another run: --seed is 1 there, 9 here" never \
    "$step" "${small_step[@]}" --sweep unbonding=0,50 --replicas 2 --seed 9 --resume --out run
  # Resuming a finished run runs nothing and rewrites the same files.
  cp -r run before
  "$step" "${small_step[@]}" --sweep unbonding=0,50 --replicas 2 --resume --out run
  same_data before run
  ;;

resume_from_run_record)
  # --resume reads the run's options from its run.json: given alone with
  # --out it goes on with the run as it was started; given with more
  # --replicas, another --plots or the well-mixed options, it adds or
  # changes only those.
  args=(--beads 60 --passes 20 --sample-every 5 --termination 200 --initiators 4 --seed 3 --plots none --quiet)
  "$chain" "${args[@]}" --sweep energy=0,50 --replicas 4 --out whole
  "$chain" "${args[@]}" --sweep energy=0,50 --replicas 2 --out grown
  "$chain" --resume --out grown --replicas 4 --quiet || fail "--resume with --replicas alone failed"
  same_data whole grown
  # Options given again that agree with the record are taken.
  "$chain" --resume --out grown --seed 003 --energy 50 --passes 20 --box scaled --quiet 2>err.txt &&
    fail "a swept option given alone was taken: $(cat err.txt)"
  "$chain" --resume --out grown --seed 003 --passes 20 --box scaled --quiet ||
    fail "options that agree with the record were refused"
  same_data whole grown
  # Stopped, then resumed with --out alone: replicas long enough to be
  # stopped while they run (at 100 passes the whole run took 0.19 s, and a
  # stop sent as the first worker started could come after the last
  # replica had ended).
  long=(--beads 300 --passes 1000 --sample-every 500 --plots none --quiet --seed 3 --replicas 3)
  "$chain" "${long[@]}" --jobs 3 --out whole-long
  interrupted "$chain" "${long[@]}" --jobs 1 --out stopped
  [[ -n "$worker" && $status == 130 ]] || fail "the run was not stopped (status $status)"
  "$chain" --resume --out stopped --quiet || fail "the stopped run did not resume from its record"
  same_data whole-long stopped
  # A shard keeps its place: its record gives it.
  "$chain" "${args[@]}" --replicas 3 --shard 2/3 --out part2
  "$chain" --resume --out part2 --replicas 5 --quiet || fail "a shard did not resume from its record"
  jq -e '.shard == "2/3" and .replicas == 5' part2/run.json >/dev/null || fail "$(cat part2/run.json)"
  refused 1 "chain_growth_lab: --resume: part2 holds another run: --shard is 2/3 there, 1/3 here" never \
    "$chain" --resume --out part2 --shard 1/3
  # A folder with no run in it is refused, as is one of the other program.
  mkdir empty
  refused 1 "chain_growth_lab: --resume: empty holds no run to resume (no run.json); a run starts without --resume" \
    never "$chain" --resume --out empty
  refused 1 "chain_growth_lab: --resume: mistyped does not exist: there is no run to resume" mistyped \
    "$chain" --resume --out mistyped
  refused 2 "chain_growth_lab: --resume needs --out, the folder of the run" never "$chain" --resume
  refused 1 "step_growth_lab: --resume: whole holds a run of chain_growth_lab; resume it with that program" never \
    "$step" --resume --out whole
  [[ -z $(ls empty) ]] || fail "a refused resume wrote into the empty folder"
  # --resume-or-start starts the run where there is none, then goes on with it.
  "$chain" "${args[@]}" --sweep energy=0,50 --replicas 4 --resume-or-start --out started
  same_data whole started
  # Each replica file is written anew under a temporary name: the same inode
  # is the same file.
  inodes=$(find started -name 'r0*.json' -printf '%i %p\n' | sort)
  "$chain" "${args[@]}" --sweep energy=0,50 --replicas 4 --resume-or-start --out started
  [[ $(find started -name 'r0*.json' -printf '%i %p\n' | sort) == "$inodes" ]] ||
    fail "--resume-or-start ran again a replica complete on disk"
  same_data whole started
  "$chain" "${args[@]}" --sweep energy=0,50 --replicas 4 --resume-or-start --out empty
  same_data whole empty
  touch other-file && mkdir occupied && mv other-file occupied/
  refused 1 "chain_growth_lab: --resume: occupied holds no run to resume (no run.json)" never \
    "$chain" "${args[@]}" --resume-or-start --out occupied
  refused 1 "chain_growth_lab: --resume: whole holds another run: --sweep is energy=0,50 there, energy=0,20 here" \
    never "$chain" --resume --out whole --sweep energy=0,20
  refused 2 "--resume and --resume-or-start: give one of them" never "$chain" --resume --resume-or-start --out whole
  ;;

versions_of_one_run)
  # A run's identity is its program, the sources that compute it, its seed
  # and settings, not the version of the checkout: a build of the same
  # sources from a checkout with, say, an edited README goes on with it and
  # merges it; a build of other sources does neither.
  "$step" "${small_step[@]}" --replicas 3 --out run
  jq -e '(.sources | test("^[0-9a-f]{16}$")) and (.version | length > 0)' run/run.json run/summary.json >/dev/null ||
    fail "run.json or summary.json lacks the sources or the version"
  jq -e '.identity | has("sources") and (has("version") | not)' run/replicas/r00000.json >/dev/null ||
    fail "a replica file names the version, not the sources: $(jq -c .identity run/replicas/r00000.json)"
  [[ $("$step" --version) == *"(sources $(jq -r .sources run/run.json))" ]] || fail "--version: $("$step" --version)"
  cp -r run before
  sed -i 's/"version": "[^"]*"/"version": "v0.9-dirty"/' run/run.json
  "$step" --resume --replicas 4 --out run 2>err.txt || fail "another version of the same sources: $(cat err.txt)"
  grep -q "resuming: 3 replicas complete on disk, 1 to run" err.txt || fail "$(cat err.txt)"
  cp -r before other
  sed -i 's/"sources": "[^"]*"/"sources": "0123456789abcdef"/' other/run.json
  refused 1 "step_growth_lab: --resume: other holds another run: the two were computed by different sources (sources 0123456789abcdef of version" never \
    "$step" --resume --out other
  ;;

resume_keeps_no_stale_file)
  # A resumed run's folder holds exactly what a fresh run with the final
  # options writes: nothing of what the earlier run computed from its
  # replicas stays (its plots of another format, or none, its well-mixed
  # files with the model off, its sweep plot of another figure). Each row:
  # the first run's options | the resume's options.
  base=(--beads 60 --passes 20 --sample-every 5 --quiet --seed 3)
  while IFS='|' read -r first then; do
    [[ -z "$first" ]] && continue
    read -r -a before <<<"$first"
    read -r -a after <<<"$then"
    "$step" "${base[@]}" "${before[@]}" --out resumed || fail "$first: the first run failed"
    "$step" "${base[@]}" "${after[@]}" --resume --out resumed || fail "$then: the resume failed"
    "$step" "${base[@]}" "${after[@]}" --out fresh || fail "$then: the fresh run failed"
    [[ $(cd resumed && find . | sort) == $(cd fresh && find . | sort) ]] ||
      fail "$first, then $then: the resumed folder holds other files than a fresh run: $(diff <(cd resumed && find . | sort) <(cd fresh && find . | sort))"
    same_data resumed fresh
    rm -rf resumed fresh
  done <<'ROWS'
--replicas 4 --plots png|--replicas 8 --plots none
--replicas 4 --plots png|--replicas 4 --plots svg
--replicas 4 --plots png,svg|--replicas 6 --plots png
--replicas 2 --plots none|--replicas 2 --plots none --well-mixed off
--replicas 2 --plots png --sweep unbonding=0,50 --plot-figure pdi|--replicas 3 --plots png --sweep unbonding=0,50 --plot-figure xn
--replicas 2 --plots png --sweep unbonding=0,50|--replicas 2 --plots none --sweep unbonding=0,50 --plot-figure none
ROWS
  ;;

resume_removes_ended_temporaries)
  # The temporaries of a writer killed outright (a 0-byte plot, a replica
  # file cut short) are removed by --resume wherever the lab writes; one
  # whose process still runs stays.
  true &
  ended=$!
  wait "$ended"
  small=(--beads 60 --passes 20 --sample-every 5 --quiet)
  args=("${small[@]}" --replicas 2 --seed 5)
  "$step" "${args[@]}" --plots png --out run
  sweep=("${small[@]}" --replicas 2 --sweep unbonding=0,50)
  "$step" "${sweep[@]}" --plots png --out swept
  for file in run/k_eff.png run/replicas/r00001.json run/well_mixed/r00000.json swept/sweep-pdi.png \
    swept/unbonding=50/distribution.csv swept/unbonding=0/replicas/r00000.json; do
    : >"$file.tmp$ended"
  done
  : >"run/summary.json.tmp$$"
  "$step" "${args[@]}" --plots png --resume --out run || fail "the resume of the run failed"
  "$step" "${sweep[@]}" --plots png --resume --out swept || fail "the resume of the sweep failed"
  left=$(find run swept -name "*.tmp*" | sort)
  [[ $left == "run/summary.json.tmp$$" ]] || fail "temporaries left, or the live one gone: $left"
  rm "run/summary.json.tmp$$"
  "$step" "${args[@]}" --plots png --out fresh
  same_data run fresh
  ;;

more_replicas_on_resume)
  # --resume with more --replicas adds the missing replicas: every file, the
  # plots and run.json included, is then that of a run made with that many
  # from the start. Shards are extended each in its own folder, then merged.
  # Each row: program | replica counts, the first run new and each later one
  # resumed | shards | options.
  while IFS='|' read -r program counts shards options; do
    [[ -z "$program" ]] && continue
    bin=$step
    [[ $program == chain ]] && bin=$chain
    read -r -a extra <<<"$options"
    args=(--beads 60 --passes 20 --sample-every 5 --plots png,svg --quiet --seed 3 "${extra[@]}")
    IFS=, read -r -a steps <<<"$counts"
    row="$program $counts $shards $options"
    "$bin" "${args[@]}" --replicas "${steps[-1]}" --out fresh || fail "$row: the fresh run failed"
    parts=()
    for ((k = 1; k <= shards; k++)); do
      shard=()
      ((shards > 1)) && shard=(--shard "$k/$shards")
      resume=()
      for replicas in "${steps[@]}"; do
        "$bin" "${args[@]}" "${shard[@]}" --replicas "$replicas" "${resume[@]}" --out "part$k" ||
          fail "$row: the run of $replicas replicas into part$k failed"
        resume=(--resume)
      done
      parts+=("part$k")
    done
    if ((shards > 1)); then
      "$bin" merge "${parts[@]}" --out extended --quiet || fail "$row: the merge failed"
    else
      mv part1 extended
    fi
    diff -r fresh extended >diff.txt || fail "$row: the extended run differs from a fresh one: $(head -20 diff.txt)"
    no_temporaries extended
    rm -rf fresh extended part*
  done <<'ROWS'
step|3,7|1|
chain|2,3,5|1|--initiators 3 --termination 200
step|2,5|1|--sweep unbonding=0,50
chain|2,4|1|--initiators 3 --sweep energy=20,50 --sweep termination=0,200
step|3,7|3|--sweep unbonding=0,50
step|2,2,4|2|
step|2,4|1|--well-mixed off
step|2,3|1|--well-mixed-replicas 12
ROWS
  # Only the replicas added run: those on disk, with their well-mixed
  # companions, are kept. A well-mixed count of its own is dealt over the box
  # replicas, so their tasks run again.
  while IFS='|' read -r options expected; do
    read -r -a extra <<<"$options"
    args=(--beads 60 --passes 20 --sample-every 5 --plots none "${extra[@]}")
    "$step" "${args[@]}" --quiet --replicas 2 --out grown
    "$step" "${args[@]}" --replicas 5 --resume --out grown 2>err.txt
    grep -qF "step_growth_lab: resuming: $expected (from 2 to 5 replicas of each setting)" err.txt ||
      fail "$options: $(cat err.txt)"
    rm -rf grown
  done <<'ROWS'
|2 replicas complete on disk, 3 to run
--sweep unbonding=0,50|4 replicas complete on disk, 6 to run
--well-mixed-replicas 12|0 replicas complete on disk, 5 to run
ROWS
  ;;

fewer_replicas_on_resume)
  # --resume with fewer --replicas than the folder's run, or with more and
  # another difference, is refused in one line (status 1) that says what the
  # folder holds, and leaves every file as it was. Each row: replicas of the
  # first run | what the resume changes | shard | the line.
  while IFS='|' read -r before change shard expected; do
    [[ -z "$before" ]] && continue
    read -r -a changed <<<"$change"
    shard_args=()
    [[ -n "$shard" ]] && shard_args=(--shard "$shard")
    args=("${small_step[@]}" --sweep unbonding=0,50 "${shard_args[@]}")
    "$step" "${args[@]}" --replicas "$before" --out run
    cp -r run before
    refused 1 "$expected" never "$step" "${args[@]}" "${changed[@]}" --resume --out run
    grep -qxF "$expected" err.txt || fail "$change: '$(cat err.txt)' is not '$expected'"
    diff -r before run >/dev/null || fail "$change: the refused resume changed the folder"
    rm -rf run before
  done <<'ROWS'
4|--replicas 3||step_growth_lab: --resume: run holds a run of 4 replicas of each setting, more than --replicas 3; resume it with --replicas 4 or more
4|--replicas 1|2/3|step_growth_lab: --resume: run holds a run of 4 replicas of each setting, more than --replicas 1; resume it with --replicas 4 or more
2|--replicas 4 --seed 9||step_growth_lab: --resume: run holds another run: --seed is 1 there, 9 here
2|--replicas 4 --energy 60||step_growth_lab: --resume: run holds another run: --energy is 50 there, 60 here
2|--replicas 4 --energy 60 --seed 9 --box 40 --snapshot-at 0.2,0.5||step_growth_lab: --resume: run holds another run: --seed is 1 there, 9 here; --box is scaled there, 40 here; --energy is 50 there, 60 here; --snapshot-at is none there, 0.2,0.5 here
ROWS
  # Shards extended apart must agree on their replica count to be merged.
  "$step" "${small_step[@]}" --replicas 2 --shard 1/2 --out part1
  "$step" "${small_step[@]}" --replicas 2 --shard 2/2 --out part2
  "$step" "${small_step[@]}" --replicas 4 --shard 2/2 --resume --out part2
  refused 1 "merge: part2 and part1 have different settings (replicas 4 against 2)" merged \
    "$step" merge part1 part2 --out merged --quiet
  ;;

*)
  fail "no such case"
  ;;
esac
rm -rf "$work"
echo "$case_name: passed"
