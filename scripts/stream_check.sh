#!/usr/bin/env bash
# The long proof of the random stream: builds random_stream_check and
# logarithm_check in a Release tree, compares VALUES values (default 10^9) of
# the programs' stream with its plain reference (std::mt19937, the standard
# uniform distribution and the plain polar method), from five seeds, once
# with each kernel this processor runs (TAVIR_KERNEL), side by side; then
# compares every kernel's logarithm with the scalar form on VALUES inputs;
# and checks the reaction chances of every setting the lab can reach
# (chance_check, with glibc's pow of this processor and its plain one),
# deciding the few it leaves open with 300-bit values (chance_check.py).
# The test command runs the first two over 10^7. Usage:
# stream_check.sh [VALUES] [BUILD_DIR] (default build-stream).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
values=${1:-1000000000}
build=${2:-$root/build-stream}
"$root/scripts/setup.sh" --tests
options=()
[[ -f "$build/CMakeCache.txt" ]] || options=(-DTAVIR_BUILD_BENCHMARKS=OFF -DTAVIR_WINDOW_TESTS=OFF -DTAVIR_SLURM_TESTS=OFF)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${options[@]}" >/dev/null
cmake --build "$build" --target random_stream_check logarithm_check chance_check >/dev/null
started=$(date +%s)
pids=()
for kernel in portable sse2 avx2; do
  TAVIR_KERNEL=$kernel "$build/bin/random_stream_check" "$values" 2>"$build/stream-$kernel.log" &
  pids+=($!)
done
"$build/bin/logarithm_check" "$values" 2>"$build/logarithm.log" &
pids+=($!)
status=0
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" && code=0 || code=$?
  if ((i < 3)); then
    kernel=$(echo portable sse2 avx2 | cut -d' ' -f$((i + 1)))
    if ((code == 2)) && grep -q "cannot run it" "$build/stream-$kernel.log"; then
      echo "$kernel: not run, this processor has no such instructions"
      continue
    fi
    tail -n 1 "$build/stream-$kernel.log"
  else
    cat "$build/logarithm.log"
  fi
  ((code == 0)) || status=1
done
for maths in processor plain; do
  tunables=()
  [[ $maths == plain ]] && tunables=(GLIBC_TUNABLES=glibc.cpu.hwcaps=-FMA,-AVX2)
  env "${tunables[@]}" "$build/bin/chance_check" "$(nproc)" >"$build/chances-$maths.txt" 2>"$build/chances-$maths.log" ||
    status=1
  echo "glibc's $maths pow: $(cat "$build/chances-$maths.log")"
  /usr/bin/python3 "$root/scripts/chance_check.py" <"$build/chances-$maths.txt" || status=1
done
echo "stream_check: $(($(date +%s) - started)) s"
exit $status
