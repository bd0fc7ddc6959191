#!/usr/bin/env bash
# The same lab run under every kernel the programs can choose and under the
# C library's plain maths: every output byte for byte the same.
#   lab_kernels.sh CHAIN_GROWTH_LAB STEP_GROWTH_LAB chain|step
# For the model of the case: a plain run of 3 replicas and a sweep of two
# settings split into two shards and merged, each under TAVIR_KERNEL=avx2,
# sse2 and portable (a kernel this processor cannot run is left out, and
# said so), and under GLIBC_TUNABLES=glibc.cpu.hwcaps=-FMA,-AVX2 with the
# kernel the program chooses, which makes glibc run its versions of log,
# exp, log1p, expm1, lgamma, pow and the rest without fused multiply-adds
# (their last bits differ from the processor's versions on some 1 to 4 in
# 10,000 arguments here). Every file of every folder, plots included, must
# be the same as the first configuration's; each replica file records its
# final world's fingerprint, so a difference of one bit in one position
# shows even where every figure agrees. Beside each box replica run 20
# well-mixed replicas, each of whose contacts is a geometric skip drawn
# through a logarithm, and the laws compared take exponentials, logarithms
# and log Gamma (Gold's law and the geometric one in chain growth, mass
# action and Flory's in step growth): their files must be the same too.
source "$(dirname "$0")/../support/lab_lib.sh" "$1" "$2" "kernels.$3"
case $3 in
chain)
  program=$chain
  args=(--beads 120 --passes 40 --sample-every 10 --initiators 6 --energy 20 --seed 31)
  plain=()
  sweep=(--termination 50 --sweep max-angle=90,150)
  ;;
step)
  program=$step
  args=(--beads 120 --passes 40 --sample-every 10 --seed 31)
  plain=(--unbonding 40)
  sweep=(--sweep unbonding=20,60)
  ;;
*) fail "no case $3" ;;
esac
args+=(--replicas 3 --well-mixed-replicas 60 --quiet --plots png)

# run_all NAME: the plain run, both shards and their merge into NAME/.
run_all() {
  local name=$1
  "$program" "${args[@]}" "${plain[@]}" --jobs 2 --out "$name/plain" || fail "$name: the plain run failed"
  for shard in 1 2; do
    "$program" "${args[@]}" "${sweep[@]}" --jobs 2 --shard "$shard/2" --out "$name/part$shard" ||
      fail "$name: shard $shard failed"
  done
  "$program" merge "$name/part1" "$name/part2" --out "$name/merged" --quiet || fail "$name: the merge failed"
}

configurations=()
for kernel in avx2 sse2 portable; do
  set +e
  TAVIR_KERNEL=$kernel "$program" --version >/dev/null 2>err.txt
  status=$?
  set -e
  if [[ $status == 2 ]] && grep -q "cannot run it" err.txt; then
    echo "kernel $kernel: left out, this processor cannot run it"
    continue
  fi
  [[ $status == 0 ]] || fail "TAVIR_KERNEL=$kernel --version: status $status: $(cat err.txt)"
  export TAVIR_KERNEL=$kernel
  run_all "kernel-$kernel"
  unset TAVIR_KERNEL
  configurations+=("kernel-$kernel")
done
export GLIBC_TUNABLES=glibc.cpu.hwcaps=-FMA,-AVX2
run_all plain-maths
unset GLIBC_TUNABLES
configurations+=(plain-maths)

first=${configurations[0]}
for replica in "$first"/plain/replicas/r*.json; do
  grep -q '"world_fingerprint": "[0-9a-f]\{16\}"' "$replica" || fail "$replica records no world fingerprint"
done
# The well-mixed replicas' files and the laws' numbers are among those compared.
mixed=$(find "$first" -path '*/well_mixed/r*.json' | wc -l)
[[ $mixed == 15 ]] || fail "$first holds $mixed well-mixed replica files, not 15 (3 plain, 3 in each part, 6 merged)"
grep -q '"law": {' "$first/plain/summary.json" || fail "the plain run compares with no law"
for other in "${configurations[@]:1}"; do
  diff -r "$first" "$other" >diff.txt || {
    head -20 diff.txt >&2
    fail "$first and $other differ"
  }
done
echo "the same files under ${configurations[*]}"
rm -rf "$work"
