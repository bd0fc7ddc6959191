#!/usr/bin/env bash
# A run's hold on its folder, its signals, its worker processes and its
# numbers, tried as a user (or an attacker) tries them: the programs as
# processes, their files compared byte for byte.
#   lab_runs.sh CHAIN_GROWTH_LAB STEP_GROWTH_LAB CASE
# Each case works in a scratch folder of its own and removes it when it passes.
source "$(dirname "$0")/../support/lab_lib.sh" "$@"

# A process that still runs: it exists and is not a zombie waiting to be reaped.
running() {
  local state
  state=$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null || true)
  [[ -n "$state" && "$state" != Z ]]
}

# refused_rows: each row of a table on stdin, PROGRAM|EXPECTED|ARGUMENTS
# (PROGRAM chain or step, ARGUMENTS as a shell would split them), is a
# usage error: status 2, one line of at most 160 characters that says
# EXPECTED, and no folder.
refused_rows() {
  local program expected args bin
  while IFS='|' read -r program expected args; do
    [[ -z "$program" ]] && continue
    bin=$step
    [[ $program == chain ]] && bin=$chain
    refused 2 "$expected" never eval "\"$bin\" $args --out never"
    [[ $(wc -c <err.txt) -le 160 ]] || fail "$program $args: a long message: $(cat err.txt)"
  done
}

# Waits until FILE (a find pattern) appears under FOLDER; status 1 if PID
# ends first, or after 300 s (a guard against a hang, not a measure).
wait_for_file() {
  local folder=$1 pattern=$2 pid=$3 deadline=$((SECONDS + 300))
  while ((SECONDS < deadline)); do
    [[ -n $(find "$folder" -name "$pattern" 2>/dev/null | head -n 1) ]] && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.01
  done
  return 1
}

# Waits until PID has taken SIGNAL (INT or TERM): it is no longer pending.
taken() {
  await "process $1 taking SIG$2" not_pending "$1" "$2"
}
not_pending() { ! pending "$@"; }

# Every file under FOLDER is whole and no temporary is left, as
# lab_files_check.py reads them.
all_whole() {
  python3 "$tests_dir/lab_files_check.py" "$1" >problems.txt || fail "$1: $(head -5 problems.txt)"
}

case "$case_name" in
force_over_sweep)
  # A plain run with --force over a sweep's folder keeps only its own files,
  # and the user's.
  "$step" --beads 60 --passes 20 --sample-every 5 --quiet --sweep unbonding=0,50,100 --replicas 3 --plots png --out run
  touch run/notes.txt run/unbonding=50/mine.dat
  plain=(--beads 60 --passes 20 --sample-every 5 --plots none --replicas 2)
  "$step" "${plain[@]}" --quiet --out fresh
  set +e
  "$step" "${small_step[@]}" --replicas 2 --out run 2>err.txt
  status=$?
  set -e
  [[ $status == 1 ]] || fail "a run into a sweep's folder without --force ended with $status"
  grep -qF "run is not empty (--force empties it" err.txt || fail "$(cat err.txt)"
  "$step" "${plain[@]}" --force --out run 2>err.txt ||
    fail "the forced run failed: $(cat err.txt)"
  grep -qF "step_growth_lab: --force: removed from run: run.json, sweep-pdi.png, sweep.csv, 3 setting folders (unbonding=0, unbonding=100, unbonding=50), 9 replica files" err.txt ||
    fail "--force does not say what it removed: $(cat err.txt)"
  [[ -f run/notes.txt && -f run/unbonding=50/mine.dat ]] || fail "--force removed a file of the user's"
  [[ ! -e run/unbonding=0 && ! -e run/unbonding=100 ]] || fail "--force left an earlier setting's folder"
  rm run/notes.txt run/unbonding=50/mine.dat
  rmdir run/unbonding=50
  same_data fresh run
  ;;

force_over_larger_run)
  # Fewer replicas over a run of more: the extra replica files go, and --force
  # says so; the result is the smaller run's alone.
  "$step" --beads 60 --passes 20 --sample-every 5 --quiet --replicas 5 --snapshot-at 0.5 --plots svg --out run
  plain=(--beads 60 --passes 20 --sample-every 5 --plots none --replicas 2)
  "$step" "${plain[@]}" --quiet --out fresh
  "$step" "${plain[@]}" --force --out run 2>err.txt
  grep -qF "distribution_at_0.5.csv" err.txt || fail "--force does not name the snapshot file: $(cat err.txt)"
  grep -qF "pdi.svg" err.txt || fail "--force does not name the plots: $(cat err.txt)"
  grep -qF "5 replica files" err.txt || fail "--force does not count the replica files: $(cat err.txt)"
  same_data fresh run
  ;;

concurrent_runs)
  # Two runs started together into one folder: exactly one proceeds, the
  # other is refused, and the folder holds exactly the run that proceeded.
  args=(--beads 60 --passes 100 --replicas 4 --plots none --quiet)
  # race FIRST SECOND: two runs of args started together, the one with the
  # options FIRST and the other with SECOND; their statuses in status1 and
  # status2, their stderr in err1.txt and err2.txt.
  race() {
    local first second
    # shellcheck disable=SC2086
    "$step" "${args[@]}" $1 2>err1.txt &
    first=$!
    # shellcheck disable=SC2086
    "$step" "${args[@]}" $2 2>err2.txt &
    second=$!
    status1=0 status2=0
    wait "$first" || status1=$?
    wait "$second" || status2=$?
  }
  "$step" "${args[@]}" --out reference
  for trial in $(seq 1 40); do
    rm -rf out
    race "--out out" "--out out"
    [[ "$status1$status2" == 01 || "$status1$status2" == 10 ]] ||
      fail "trial $trial: the two runs ended with $status1 and $status2: $(cat err1.txt err2.txt)"
    refusal=$(cat err1.txt err2.txt)
    [[ $(wc -l <<<"$refusal") == 1 ]] || fail "trial $trial: not one line: $refusal"
    grep -qE "out is in use by another run|out is not empty" <<<"$refusal" ||
      fail "trial $trial: $refusal"
    [[ ! -e out/run.lock ]] || fail "trial $trial: the lock file stayed"
    same_data reference out
  done
  # With --force, each run either is refused or empties the folder first:
  # the folder always holds one whole run.
  for trial in $(seq 1 20); do
    race "--force --out forced" "--force --seed 2 --out forced"
    [[ $status1 == 0 || $status2 == 0 ]] || fail "trial $trial: neither forced run proceeded"
    [[ $status1 == 0 || $(cat err1.txt) == *"in use by another run"* ]] || fail "trial $trial: $(cat err1.txt)"
    [[ $status2 == 0 || $(cat err2.txt) == *"in use by another run"* ]] || fail "trial $trial: $(cat err2.txt)"
    seed=$(jq .seed forced/run.json)
    for f in forced/replicas/*.json; do
      [[ $(jq .identity.seed "$f") == "$seed" ]] || fail "trial $trial: $f is of another run than run.json"
    done
    [[ $(jq .seed forced/summary.json) == "$seed" ]] || fail "trial $trial: summary.json is of another run"
  done
  ;;

merge_into_locked)
  # A merge whose output a run holds is refused, and so is a run into a
  # folder a merge holds; neither touches the other's files.
  for k in 1 2; do "$step" "${small_step[@]}" --replicas 2 --shard "$k/2" --out "part$k"; done
  "$step" --beads 300 --passes 1000000 --replicas 1 --plots none --quiet --out busy &
  runner=$!
  wait_for_file busy run.lock "$runner" || true  # the checks below tell
  set +e
  "$step" merge part1 part2 --out busy --force 2>err.txt
  status=$?
  set -e
  kill -INT "$runner"
  wait "$runner" || true
  [[ $status == 1 ]] || fail "a merge into a locked folder ended with $status"
  grep -qE "^step_growth_lab: merge: busy is in use by another run \(process $runner\)" err.txt || fail "$(cat err.txt)"
  [[ -f busy/run.json ]] || fail "the refused merge removed the run's files"
  ;;

signals_in_each_phase)
  # phase | signals sent | what stderr says. A stop keeps every complete file
  # and no temporary; a resumed run then ends with the files of a run never
  # stopped. "replicas" signals while workers run; "writing" once the first
  # setting's data are written; "plots" once its first plot is. Each stop
  # lands in its phase however loaded the machine: in "replicas" the workers
  # that run are held (stopped, and seen stopped) before the run is
  # signalled, so that it can go no further, and let go only once the stop
  # has reached them; in the others the run itself is held once it is in
  # its phase, and seen not past it. The replicas are long enough (1000
  # passes, about 0.4 s each on one processor) that the test sees a worker
  # running many times over before the last one ends.
  long=(--beads 300 --passes 1000 --sample-every 50 --sweep unbonding=0,50 --replicas 3 --jobs 2 --plots none)
  many=(--beads 60 --passes 5 --sweep unbonding=0:100:5 --replicas 1 --jobs 4 --plots png)
  "$step" "${long[@]}" --quiet --out long_whole
  "$step" "${many[@]}" --quiet --out many_whole
  while IFS='|' read -r phase signals says; do
    [[ -z "$phase" ]] && continue
    if [[ $phase == replicas ]]; then args=("${long[@]}") whole=long_whole; else args=("${many[@]}") whole=many_whole; fi
    rm -rf out
    "$step" "${args[@]}" --out out 2>err.txt &
    pid=$!
    workers=""
    case $phase in
    replicas)
      workers=$(held_workers "$pid")
      [[ -n $workers ]] || fail "$phase $signals: the run ended before a worker was seen running"
      ;;
    writing | plots)
      first=summary.json
      [[ $phase == plots ]] && first='*.png'
      wait_for_file out "$first" "$pid" || fail "$phase $signals: no $first was written"
      hold "$pid" || fail "$phase $signals: the run ended before it was held"
      # The sweep's own files come after every setting's.
      [[ ! -e out/sweep.csv ]] || fail "$phase $signals: the run was past its settings' files when held"
      ;;
    esac
    read -r -a sent <<<"$signals"
    if [[ ${#sent[@]} == 1 ]]; then
      kill "-${sent[0]}" "$pid"
      if [[ -n $workers ]]; then
        # The held workers go on once the run has passed the stop on to them.
        taken "$pid" "${sent[0]}"
        for worker in $workers; do await "$phase $signals: the stop passed on to worker $worker" pending "$worker" INT; done
        # shellcheck disable=SC2086
        kill -CONT $workers
      else
        kill -CONT "$pid"
      fi
    elif [[ ${sent[0]} == "${sent[1]}" ]]; then
      # The same signal twice, to a run whose workers are held, so that the
      # first stop cannot end it; the second is sent once the first has been
      # taken (the kernel would merge two pending ones).
      [[ -n $workers ]] || fail "$phase $signals: a signal twice needs workers held"
      kill "-${sent[0]}" "$pid"
      taken "$pid" "${sent[0]}"
      kill "-${sent[1]}" "$pid"
    else
      # Two signals at once: sent to the held run, taken one after the other.
      if [[ -n $workers ]]; then hold "$pid" || fail "$phase $signals: the run ended before it was held"; fi
      kill "-${sent[0]}" "$pid"
      kill "-${sent[1]}" "$pid"
      kill -CONT "$pid"
    fi
    set +e
    wait "$pid"
    status=$?
    set -e
    [[ $status == 130 ]] || fail "$phase $signals: status $status, not 130: $(cat err.txt)"
    grep -qF "$says" err.txt || fail "$phase $signals: stderr does not say '$says': $(cat err.txt)"
    for worker in $workers; do
      ! running "$worker" || fail "$phase $signals: worker $worker still runs"
    done
    all_whole out
    "$step" "${args[@]}" --quiet --resume --out out || fail "$phase $signals: the resumed run failed"
    same_data "$whole" out
  done <<'TABLE'
replicas|INT|marked incomplete (run again with --resume to finish)
replicas|TERM|marked incomplete (run again with --resume to finish)
replicas|INT INT|stopped at once
writing|INT|the files written before it are whole
writing|TERM|the files written before it are whole
writing|TERM INT|stopped at once
plots|INT|the files written before it are whole
plots|INT TERM|stopped at once
TABLE
  ;;

parent_killed)
  # SIGKILL to the run: its workers end with it, and nothing is written after.
  "$step" --beads 300 --passes 1000000 --replicas 4 --jobs 2 --plots none --quiet --out out &
  parent=$!
  workers=$(workers_of "$parent" 2)
  [[ $(wc -w <<<"$workers") == 2 ]] || fail "the two workers were not seen: '$workers'"
  kill -KILL "$parent"
  wait "$parent" || true
  for worker in $workers; do
    for _ in $(seq 1 500); do
      running "$worker" || break
      sleep 0.01
    done
    ! running "$worker" || fail "worker $worker outlived its parent"
  done
  before=$(find out | sort)
  sleep 1
  [[ $(find out | sort) == "$before" ]] || fail "files appeared after the run was killed"
  [[ -z $(find out/replicas -name 'r0*.json') ]] || fail "a replica file was written by a worker of a killed run"
  ;;

processes_run_out)
  # Under a limit on processes, fork fails with EAGAIN: replicas wait for a
  # free worker and none is lost. Root is not held to the limit, so the run
  # goes as another user then: one of this test's own, which no other
  # process has, since the limit counts every process of the user on the
  # machine. A user that others share (nobody, say, which the other tree's
  # run of this case and the damaged-resource tests use too) would leave
  # the run a room that changes under it: too wide to be met, or so narrow
  # that no worker can start, nor the leak checker's thread at the end.
  args=(--beads 60 --passes 20 --replicas 20 --jobs 8 --plots none)
  "$step" "${args[@]}" --quiet --out reference
  chmod 777 "$work"
  as_user=()
  user=$(id -u)
  if [[ $user == 0 ]]; then
    user=$((3000000000 + $$))  # a process number is unique while it runs
    as_user=(setpriv --reuid="$user" --regid="$user" --clear-groups)
  fi
  # Room for the run and three workers beside what the user already runs.
  limit=$(($(pgrep -c -u "$user" || true) + 4))
  set +e
  "${as_user[@]}" bash -c "ulimit -u $limit && exec \"\$0\" \"\$@\" --out \"$work/limited\"" "$step" "${args[@]}" 2>err.txt
  status=$?
  set -e
  [[ $status == 0 ]] || fail "the limited run ended with $status: $(cat err.txt)"
  grep -q "the system had no process to spare" err.txt || fail "the limit was never met: $(cat err.txt)"
  same_data reference limited
  ;;

replicas_file_in_the_way)
  # A file where a setting's replicas/ folder goes: one line, with the
  # program's name, before any worker starts.
  mkdir -p out/unbonding=50 && touch out/unbonding=50/replicas
  refused 1 "cannot keep the replica files" never \
    "$step" "${small_step[@]}" --sweep unbonding=0,50 --replicas 2 --force --out out
  grep -qxF "step_growth_lab: cannot keep the replica files: out/unbonding=50/replicas is a file, not a folder" err.txt ||
    fail "$(cat err.txt)"
  ;;

decimal_values)
  # Whole numbers are read in decimal, leading zeros and all, for every
  # option that takes one; other forms are refused.
  "$chain" --beads 00060 --passes 010 --sample-every 05 --seed 010 --initiators 010 --replicas 03 \
    --well-mixed-replicas 012 --jobs 02 --plots none --quiet --out chain
  jq -e '.settings.beads == 60 and .settings.passes == 10 and .settings.sample_every == 5 and .seed == 10 and
    .settings.initiators == 10 and .settings.replicas == 3 and .well_mixed.replicas == 12' chain/summary.json \
    >/dev/null || fail "the values read: $(jq -c '{seed, settings, w: .well_mixed.replicas}' chain/summary.json)"
  [[ $(find chain/replicas -name 'r*.json' | wc -l) == 3 ]] || fail "not 3 replica files"
  "$step" compare chain chain --seed 010 --splits 020 --out compared.json --quiet 2>err.txt && fail "a chain run compared by step_growth_lab"
  "$chain" compare chain chain --seed 010 --splits 020 --out compared.json --quiet
  jq -e '.distance.noise_seed == 10 and .distance.noise_draws == 20' compared.json >/dev/null ||
    fail "compare read $(jq -c .distance compared.json)"
  refused_rows <<'TABLE'
step|--well-mixed-replicas: '0x10' is not a whole number from 1 to|--well-mixed-replicas 0x10
step|--well-mixed-replicas: ' 5' is not a whole number from 1 to|--well-mixed-replicas ' 5'
step|--beads: '+60' is not a whole number|--beads +60
step|--seed: '0x10' is not a whole number|--seed 0x10
step|--passes: '1e3' is not a whole number|--passes 1e3
chain|--initiators: '0x5' is not a whole number|--initiators 0x5
step|--splits: '0x10' is not a whole number from 1 to 100000|compare a b --splits 0x10
step|--seed: '010 ' is not a whole number|compare a b --seed '010 '
TABLE
  ;;

option_messages)
  # What a refused option says: the option meant, the program that has it,
  # or what the option takes with an example, on one line.
  refused_rows <<'TABLE'
chain|chain_growth_lab: unknown option --initiator (did you mean --initiators?)|--initiator 20
chain|unknown option --initiator (did you mean --initiators?)|--initiator=20
step|step_growth_lab: unknown option --termination: an option of chain_growth_lab (chain growth), not of step_growth_lab|--termination 100
chain|chain_growth_lab: unknown option --unbonding: an option of step_growth_lab (step growth), not of chain_growth_lab|--unbonding 50
chain|--until-conversion: '50%' is not a number from 0 to 1, such as 0.5, or off|--until-conversion 50%
chain|--box: 'abc' is not a number above 0, such as 80, or scaled|--box abc
chain|--box: '1e400' is not a number above 0, such as 80, or scaled|--box 1e400
chain|--box: '6\n0' is not a number above 0|--box $'6\n0'
chain|unknown option --be\nads (did you mean --beads?)|$'--be\nads' 60
chain|--beads is given twice; give it once|--beads 60 --beads 70
chain|chain_growth_lab: unknown command 'mrege' (did you mean merge?)|mrege a b
chain|unexpected argument '20': a run takes options only|20
step|step_growth_lab merge: unknown option --seed (step_growth_lab merge --help lists the options)|merge a --seed 3
step|step_growth_lab compare: DIR: at least 2 required but received 1|compare a
step|--snapshot-at: '2' is not a fraction from 0 to 1, such as 0.5|--snapshot-at 0.5,2
step|--angles|--angles on
step|step_growth_lab merge: unknown option --outt (did you mean --out?)|merge a --outt b
chain|--paused is an option of the live view: give --watch with it|--paused
step|--speed is an option of the live view: give --watch with it|--speed 5
chain|chain_growth_lab: --initiators 400 is more than --beads 300 (initiators are beads of the box)|--initiators 400
chain|--initiators 20 is more than --beads 10|--sweep beads=10,300 --initiators 20
step|step_growth_lab: --sweep: 'termination' is an option of chain_growth_lab (chain growth), not of step_growth_lab|--sweep termination=1,2
chain|--sweep: 'unbonding' is an option of step_growth_lab (step growth), not of chain_growth_lab|--sweep unbonding=0:50:25
TABLE
  # Every option that takes a number says what it takes, with an example,
  # when given a word.
  for bin in "$chain" "$step"; do
    for command in "" merge compare; do
      while read -r option; do
        refused 2 "$option: 'abc' is not " never eval "\"$bin\" $command $option abc --out never"
        grep -q ', such as ' err.txt || fail "$(basename "$bin") $command $option abc: no example: $(cat err.txt)"
      done < <("$bin" $command --help | grep -oE '^ +--[a-z-]+ (INT|UINT|FLOAT)' | awk '{ print $1 }')
    done
  done
  # An option of one program that the other lacks names the program that has it.
  for pair in "$chain $step" "$step $chain"; do
    read -r own other <<<"$pair"
    "$own" --help >own-help.txt
    while read -r option; do
      grep -qE -- "^ +$option[ =]" own-help.txt && continue
      refused 2 "unknown option $option: an option of $(basename "$other")" never "$own" "$option" 1 --out never
    done < <("$other" --help | grep -oE '^ +--[a-z-]+' | awk '{ print $1 }')
  done
  ;;

range_errors)
  # Each out-of-range, overflowing, empty or contradictory value: status 2,
  # one line that names the option and the range it allows, and no folder.
  refused_rows <<'TABLE'
chain|--passes: '99999999999999999999' is not a whole number from 1 to 9223372036854775807|--passes 99999999999999999999
chain|--sample-every: '-3' is not a whole number from 1 to|--sample-every -3
chain|--seed: '18446744073709551616' is not a whole number from 0 to 18446744073709551615|--seed 18446744073709551616
chain|--beads: '2147483648' is not a whole number from 1 to 2147483647|--beads 2147483648
chain|--replicas: '100000' is not a whole number from 1 to 99999|--replicas 100000
chain|--jobs: '0' is not a whole number from 1 to 4096|--jobs 0
chain|--initiators: '99999999999' is not a whole number from 0 to|--initiators 99999999999
chain|--max-angle: '-10' is not a number above 0 and at most 180|--max-angle -10
chain|--max-angle: '0' is not a number above 0 and at most 180|--max-angle 0
chain|--max-angle: '180.5' is not a number above 0 and at most 180|--max-angle 180.5
chain|--termination: '10001' is not a number from 0 to 10000|--termination 10001
chain|--energy: '1e400' is not a number 0 or more|--energy 1e400
step|--unbonding: '100.5' is not a number from 0 to 100|--unbonding 100.5
step|--plots: an empty value is not allowed|--plots ''
step|--shard: an empty value is not allowed|--shard ''
step|--snapshot-at: an empty value is not allowed|--snapshot-at ''
step|--out: an empty value is not allowed|--out '' --beads 60
step|--sweep: an empty value is not allowed|--sweep ''
step|--quiet and --progress contradict each other|--quiet --progress
step|--force and --resume contradict each other|--force --resume
step|seed=18446744073709551616: --seed: '18446744073709551616' is not a whole number|--sweep seed=1,18446744073709551616
TABLE
  # The defaults --help shows are values the options take.
  "$step" --beads 60 --passes 5 --replicas 1 --plots none --quiet --sweep none --box scaled \
    --until-conversion off --snapshot-at none --shard 1/1 --out defaults || fail "a default shown by --help is refused"
  [[ -f defaults/summary.json && ! -e defaults/sweep.csv ]] || fail "--sweep none did not run a plain run"
  # A swept seed names its folder as the summary names the seed.
  "$step" --beads 60 --passes 5 --replicas 1 --plots none --quiet --sweep seed=007,18446744073709551615 --out seeds
  # (read as text: jq would round a seed beyond 2^53)
  for folder in seeds/seed=*; do
    seed=$(grep -o '"seed": *[0-9]*' "$folder/summary.json" | grep -o '[0-9]*$')
    [[ ${folder#seeds/seed=} == "$seed" ]] || fail "$folder holds the run of seed $seed"
  done
  ;;

help_texts)
  # --version names the program; each program's help speaks of its own model.
  for bin in "$chain" "$step"; do
    name=$(basename "$bin")
    [[ $("$bin" --version) =~ ^$name\ [^\ ]+\ \(sources\ [0-9a-f]{16}\)$ ]] || fail "$name --version: $("$bin" --version)"
    "$bin" --help >help.txt
    [[ $(grep -c "Panel units:" help.txt) == 1 ]] || fail "$name --help does not explain panel units once"
    grep -q "Options --sweep can vary: beads, box, energy, passes" help.txt || fail "$name --help lacks the sweepable options"
    grep -q -- "--out TEXT=$name-DATE-TIME" help.txt || fail "$name --help lacks the default of --out"
  done
  "$chain" --help >help.txt
  grep -q -- "--energy FLOAT=50 *initiation energy" help.txt || fail "chain growth's --energy is not the initiation energy"
  grep -q "chance exp(-E/10.86) per reaction pass" help.txt || fail "chain growth's energy has no chance per pass"
  grep -q "chance T/10000" help.txt || fail "chain growth's termination has no chance per pass"
  ! grep -q "P_UB\|(chain)\|(step)" help.txt || fail "chain growth's help speaks of the other model"
  "$step" --help >help.txt
  grep -q -- "--energy FLOAT=50 *bonding energy" help.txt || fail "step growth's --energy is not the bonding energy"
  grep -q "chance exp((U-100)/10.86) per reaction pass" help.txt || fail "step growth's unbonding has no chance per pass"
  ! grep -q "initiat\|(chain)" help.txt || fail "step growth's help speaks of the other model"
  # Without --out, a new folder of its own, said at the start.
  "$step" --beads 60 --passes 5 --replicas 1 --plots none 2>err.txt
  "$step" --beads 60 --passes 5 --replicas 1 --plots none 2>>err.txt
  folders=$(find . -maxdepth 1 -name 'step_growth_lab-*' | wc -l)
  [[ $folders == 2 ]] || fail "two runs without --out made $folders folders"
  [[ $(grep -c "^step_growth_lab: writing into step_growth_lab-[0-9]\{8\}-[0-9]\{6\}" err.txt) == 2 ]] ||
    fail "the new folders were not said: $(cat err.txt)"
  ;;

progress_lines)
  # Off a terminal, --progress gives a line of its own once a second from the
  # start, with the passes of every worker counted as they happen, not only
  # when a replica ends. The run lasts a few seconds (two replicas of 1,500
  # passes of 2000 beads, side by side: 300 passes now end within a second,
  # before a third line); how long is not asserted.
  "$step" --beads 2000 --passes 1500 --replicas 2 --jobs 2 --plots none --progress --out run 2>err.txt ||
    fail "the run failed: $(cat err.txt)"
  line='^replicas [0-2]/2, passes [0-9]*/3000, [0-9]* passes/s, '
  [[ $(grep -c "$line" err.txt) -ge 3 ]] || fail "fewer than three progress lines: $(cat err.txt)"
  [[ $(grep "$line" err.txt | head -n 1) == "replicas 0/2, passes 0/3000, "* ]] ||
    fail "the first line is not at the start: $(head -n 1 err.txt)"
  [[ $(grep "$line" err.txt | tail -n 1) == "replicas 2/2, passes 3000/3000, "*", done in "* ]] ||
    fail "the last line is not the end: $(grep "$line" err.txt | tail -n 1)"
  grep -q '^replicas 0/2, passes [1-9][0-9]*/3000, .* left$' err.txt ||
    fail "no passes were counted, with a time left, before a replica ended: $(cat err.txt)"
  passes=$(sed -n 's|^replicas [0-2]/2, passes \([0-9]*\)/3000, .*|\1|p' err.txt)
  sort -n -c <<<"$passes" || fail "the pass counts fall: $passes"
  [[ $(sort -u <<<"$passes" | wc -l) -ge 3 ]] || fail "the pass counts rise fewer than twice: $passes"
  # Without --progress, off a terminal: no progress line.
  "$step" --beads 60 --passes 20 --replicas 2 --plots none --out plain 2>err.txt
  ! grep -q '^replicas ' err.txt || fail "progress off a terminal without --progress: $(cat err.txt)"
  ;;

*)
  fail "no such case"
  ;;
esac
rm -rf "$work"
echo "$case_name: passed"
