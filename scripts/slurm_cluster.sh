#!/usr/bin/env bash
# A one-node Slurm cluster on this machine, for tests and trials: munged,
# slurmctld and slurmd, started by hand (no systemd) from a configuration in
# one folder, which also holds their keys, sockets, state, logs and pid files.
#   scripts/slurm_cluster.sh start DIR   DIR is made (it must not exist or be
#                                        empty); waits until the node is idle
#   scripts/slurm_cluster.sh stop DIR    ends every process of that cluster,
#                                        its jobs included, and waits for them
# Between the two, the client commands (sbatch, squeue, scontrol) reach the
# cluster with SLURM_CONF=DIR/slurm.conf. Each start picks free ports, so
# clusters in different folders run side by side. A start that fails stops
# what it started and shows the daemons' logs.
#
# Every daemon runs in a session of its own with TAVIR_SLURM_CLUSTER=DIR in
# its environment, and every job inherits SLURM_CONF=DIR/slurm.conf from its
# submitter; "stop" ends the processes that carry either (by pid, read from
# /proc), so it never touches another cluster or anyone's processes by name.
# The daemons run as the user who starts them (SlurmUser, SlurmdUser); the
# tests run them as root.
set -euo pipefail

usage() {
  echo "usage: scripts/slurm_cluster.sh start|stop DIR" >&2
  exit 2
}
(($# == 2)) || usage
command=$1
[[ $command == start || $command == stop ]] || usage
dir=$(realpath -m -- "$2")
conf=$dir/slurm.conf

# The cluster's own processes must not be mistaken for this script's: run
# without the variables that mark them.
if [[ -n ${SLURM_CONF:-}${TAVIR_SLURM_CLUSTER:-} ]]; then
  exec env -u SLURM_CONF -u TAVIR_SLURM_CLUSTER bash "$0" "$@"
fi

# Seconds on the clock to wait for the node to come up, for processes to end
# after SIGTERM before they get SIGKILL, and after SIGKILL before the stop
# is said to have failed: the node is idle within 2 s here, and a loaded
# machine (a load of 15 times its processors, its memory nearly full) makes
# that many times longer, so each is a guard against a hang rather than a
# measure.
start_timeout=300
term_timeout=10
kill_timeout=60

die() {
  echo "slurm_cluster: $*" >&2
  exit 1
}

# The pids whose environment marks them as this cluster's, less this script
# and its ancestors (the caller may have exported SLURM_CONF).
cluster_pids() {
  local -A mine=()
  local pid=$$ file found stat
  while [[ $pid -gt 1 ]]; do
    mine[$pid]=1
    stat=$(<"/proc/$pid/stat") 2>/dev/null || break
    # After the command's name in parentheses: the state, then the parent.
    read -r _ pid _ <<<"${stat##*) }"
  done
  for file in $(grep -lzxF -e "TAVIR_SLURM_CLUSTER=$dir" -e "SLURM_CONF=$conf" /proc/[0-9]*/environ 2>/dev/null); do
    found=${file#/proc/}
    found=${found%/environ}
    [[ -z ${mine[$found]:-} ]] && echo "$found"
  done
  return 0
}

# running PID: the process exists and has not ended (a zombie has ended:
# only its parent's wait is left).
running() {
  local stat
  stat=$(<"/proc/$1/stat") 2>/dev/null || return 1
  stat=${stat##*) }
  [[ ${stat:0:1} != Z ]]
}

# The daemons' pids, from the pid files this script wrote, while they run
# and carry the cluster's mark (a pid file may outlive its process, and the
# pid be taken by another).
daemon_pids() {
  local name pid
  for name in slurmd slurmctld munged; do
    [[ -s $dir/$name.pid ]] || continue
    pid=$(<"$dir/$name.pid")
    running "$pid" && grep -qzxF "TAVIR_SLURM_CLUSTER=$dir" "/proc/$pid/environ" 2>/dev/null && echo "$pid"
  done
  return 0
}

# The cluster's processes that still run.
cluster_running() {
  local pid
  for pid in $(cluster_pids; daemon_pids); do
    running "$pid" && echo "$pid"
  done
  return 0
}

# wait_until_gone SECONDS: waits for every process of the cluster to end;
# fails, with their pids in `rest`, if some still run.
wait_until_gone() {
  local deadline=$((SECONDS + $1))
  while :; do
    mapfile -t rest < <(cluster_running)
    ((${#rest[@]} == 0)) && return 0
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

stop_cluster() {
  local jobs=() pid
  rest=()
  # The jobs first, through the controller, which has their steps end them.
  if [[ -n $(daemon_pids) ]]; then
    mapfile -t jobs < <(SLURM_CONF=$conf timeout 10 squeue -h -o %A 2>/dev/null)
    ((${#jobs[@]} == 0)) || SLURM_CONF=$conf timeout 10 scancel "${jobs[@]}" 2>/dev/null || true
    local deadline=$((SECONDS + term_timeout))
    while [[ -n $(SLURM_CONF=$conf timeout 10 squeue -h -o %A 2>/dev/null) ]] && ((SECONDS < deadline)); do
      sleep 0.1
    done
  fi
  # Then slurmd, slurmctld and munged, each with its session (process
  # group), and whatever else carries the cluster's mark.
  for pid in $(daemon_pids); do
    kill -TERM -- "-$pid" 2>/dev/null || kill -TERM "$pid" 2>/dev/null || true
  done
  mapfile -t rest < <(cluster_running)
  ((${#rest[@]} == 0)) || kill -TERM "${rest[@]}" 2>/dev/null || true
  if ! wait_until_gone "$term_timeout"; then
    echo "slurm_cluster: SIGKILL for ${rest[*]}, still running ${term_timeout} s after SIGTERM" >&2
    kill -KILL "${rest[@]}" 2>/dev/null || true
    wait_until_gone "$kill_timeout" || true
  fi
  rm -f "$dir"/{munged,slurmctld,slurmd}.pid
  if ((${#rest[@]} > 0)); then
    echo "slurm_cluster: processes still running after SIGKILL: ${rest[*]}" >&2
    return 1
  fi
  return 0
}

if [[ $command == stop ]]; then
  [[ -d $dir ]] || die "$dir: no such folder"
  stop_cluster
  exit
fi

# --- start ---

for program in munged mungekey slurmctld slurmd sinfo ss; do
  command -v "$program" >/dev/null || die "the program $program is missing (scripts/setup.sh --tests installs it)"
done
if [[ -e $dir ]] && [[ -n $(ls -A "$dir") ]]; then die "$dir is not empty"; fi
mkdir -p "$dir"
# munged refuses a socket in a folder that others cannot enter, and so do the
# clients: the folder and every folder above it need o+x.
chmod 755 "$dir"
above=$dir
while [[ $above != / ]]; do
  above=$(dirname "$above")
  mode=$(stat -c %A "$above")
  [[ ${mode:9:1} == [xt] ]] || die "$above is not open to others (o+x), which munged needs for its socket"
done
mkdir -p "$dir"/{munge,state,spool}
chmod 700 "$dir/state" "$dir/spool"
chmod 755 "$dir/munge"

user=$(id -un)
node=$(hostname -s)
cpus=$(nproc)

# Two ports no socket on this machine uses, below the range the kernel hands
# out to outgoing connections.
mapfile -t used < <(ss -Htan | awk '{ n = split($4, a, ":"); print a[n] }' | sort -u)
declare -A taken=()
for port in "${used[@]}"; do taken[$port]=1; done
pick_port() {
  local port
  while :; do
    port=$((10000 + RANDOM % 22000))
    [[ -z ${taken[$port]:-} ]] && { taken[$port]=1; echo "$port"; return; }
  done
}
ctld_port=$(pick_port)
slurmd_port=$(pick_port)

trap 'status=$?; if ((status != 0)); then stop_cluster || true; show_logs; fi' EXIT
show_logs() {
  local log
  for log in "$dir"/*.log; do
    [[ -s $log ]] || continue
    echo "--- $log (last lines)" >&2
    tail -n 15 "$log" >&2
  done
}

# launch NAME COMMAND...: runs the daemon in the foreground of a session of
# its own, marked as this cluster's, and records its pid.
launch() {
  local name=$1
  shift
  TAVIR_SLURM_CLUSTER=$dir SLURM_CONF=$conf setsid "$@" </dev/null >>"$dir/$name.out" 2>&1 &
  echo $! >"$dir/$name.pid"
}

wait_for() {
  local what=$1 deadline=$((SECONDS + start_timeout))
  shift
  until "$@" >/dev/null 2>&1; do
    daemons_alive || die "a daemon ended while waiting for $what"
    ((SECONDS < deadline)) || die "no $what after ${start_timeout} s"
    sleep 0.1
  done
}
daemons_alive() {
  local name
  for name in "${launched[@]}"; do
    running "$(<"$dir/$name.pid")" || return 1
  done
}
launched=()

socket=$dir/munge/munge.socket
mungekey --create --keyfile "$dir/munge/munge.key" 2>>"$dir/munged.log" || die "mungekey failed"
chmod 600 "$dir/munge/munge.key"
launch munged munged --foreground --socket "$socket" --key-file "$dir/munge/munge.key" \
  --pid-file "$dir/munge/munged.pid" --seed-file "$dir/munge/munge.seed" --log-file "$dir/munged.log"
launched+=(munged)
munge_works() { munge -n -S "$socket" | unmunge -S "$socket"; }
wait_for "munge credential" munge_works

cat >"$conf" <<EOF
# A one-node cluster of scripts/slurm_cluster.sh; everything it keeps is in
# $dir.
ClusterName=tavir$ctld_port
SlurmctldHost=$node(127.0.0.1)
SlurmctldPort=$ctld_port
SlurmdPort=$slurmd_port
SlurmUser=$user
SlurmdUser=$user
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$socket
StateSaveLocation=$dir/state
SlurmdSpoolDir=$dir/spool
SlurmctldPidFile=$dir/state/slurmctld.pid
SlurmdPidFile=$dir/spool/slurmd.pid
SlurmctldLogFile=$dir/slurmctld.log
SlurmdLogFile=$dir/slurmd.log
PlugStackConfig=$dir/plugstack.conf
# Process tracking by parent pid, no task binding: tracking by cgroup drains
# the node on machines without the cgroup controllers it wants mounted
# ("cgroup namespace 'freezer' not mounted").
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SwitchType=switch/none
MpiDefault=none
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
SchedulerType=sched/builtin
# A job whose dependency can never be met (a task failed) is cancelled
# rather than left pending.
DependencyParameters=kill_invalid_depend
# No accounting daemon: finished jobs stay visible to scontrol for an hour
# (Slurm's default is 300 s), so that a case on a loaded machine still reads
# the first tasks of an array once its last has ended.
AccountingStorageType=accounting_storage/none
JobAcctGatherType=jobacct_gather/none
JobCompType=jobcomp/none
MinJobAge=3600
MailProg=/bin/true
ReturnToService=2
NodeName=$node NodeAddr=127.0.0.1 CPUs=$cpus State=UNKNOWN
PartitionName=main Nodes=$node Default=YES MaxTime=INFINITE State=UP
EOF
: >"$dir/plugstack.conf"

launch slurmctld slurmctld -D -f "$conf"
launched+=(slurmctld)
launch slurmd slurmd -D -f "$conf"
launched+=(slurmd)
node_idle() { [[ $(SLURM_CONF=$conf sinfo -h -n "$node" -o %T) == idle ]]; }
wait_for "idle node" node_idle
trap - EXIT
echo "slurm_cluster: node $node idle with $cpus CPUs; SLURM_CONF=$conf"
