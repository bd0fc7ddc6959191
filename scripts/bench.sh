#!/usr/bin/env bash
# Builds Release, runs every benchmark and prints a table of ratios to each
# benchmark's floor. Usage: bench.sh [--sizes] [BUILD_DIR] (default
# build-bench). With --sizes only the size series run (/100 to /100000, each
# against its /300 per bead), without the drawing and the frame budget.
# Times are medians of 7 repetitions, all from this one run, interleaved so
# that a change in the machine's load falls on all benchmarks alike: CPU time
# for the simulation, the passes' own wall-clock time for those on moved
# worlds (bench/MovedPasses.hpp), wall-clock time for the drawing (whose GL
# work runs in threads of its own). Then frame_budget measures the highest
# steps per frame at 30 fps on whole frames.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sizes_only=0
if [[ "${1:-}" == "--sizes" ]]; then
  sizes_only=1
  shift
fi
build=${1:-$root/build-bench}
"$root/scripts/setup.sh" --tests
# Only the benchmark targets. A new build directory is configured without
# the tests; one that exists keeps its settings.
options=()
[[ -f "$build/CMakeCache.txt" ]] || options=(-DTAVIR_BUILD_TESTS=OFF)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${options[@]}" >/dev/null
cmake --build "$build" --parallel 6 --target bench_step_growth bench_chain_growth bench_draw frame_budget >/dev/null
if [[ $sizes_only == 0 && -z "${DISPLAY:-}" ]]; then
  source "$root/scripts/xvfb.sh"
  start_xvfb
  trap stop_xvfb EXIT
fi
out=$(mktemp -d)
args=(--benchmark_repetitions=7 --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true --benchmark_out_format=json)
programs=(step_growth chain_growth draw)
if [[ $sizes_only == 1 ]]; then
  programs=(step_growth chain_growth)
  args+=(--benchmark_filter='/[0-9]+(/manual_time)?$')
  touch "$out/draw.json"
fi
for b in "${programs[@]}"; do
  "$build/bin/bench_$b" "${args[@]}" --benchmark_out="$out/$b.json"
done

# Median wall time per call in ns, by benchmark name.
awk '
  /"name":/ { name = $0; sub(/^[^:]*: *"/, "", name); sub(/",?$/, "", name) }
  /"real_time":/ { real = $2; sub(/,$/, "", real) }
  /"cpu_time":/ { cpu = $2; sub(/,$/, "", cpu) }
  /"time_unit":/ {
    unit = $2; gsub(/[",]/, "", unit)
    if (name !~ /_median$/) next
    n = name; sub(/_median$/, "", n)
    # A benchmark that times its passes itself reports that time as real.
    manual = sub(/\/manual_time$/, "", n)
    t = (n ~ /^BM_Draw/ || manual) ? real : cpu
    f = (unit == "us") ? 1e3 : (unit == "ms") ? 1e6 : (unit == "s") ? 1e9 : 1
    ns[n] = t * f
  }
  function row(name, floor, limit,    r) {
    if (!(name in ns) || !(floor in ns)) return
    r = ns[name] / ns[floor]
    printf "%-26s %12.0f ns  %7.3f x %-22s %s\n", name, ns[name], r, floor, (limit == "" ? "" : (r <= limit ? "<= " limit " ok" : "> " limit " MISSED"))
  }
  # Time per bead of name/n against that of name/300.
  function perBead(name, n, limit,    a, b, r) {
    a = name "/" n; b = name "/300"
    if (!(a in ns) || !(b in ns)) return
    r = (ns[a] / n) / (ns[b] / 300)
    printf "%-26s %9.1f ns/bead %7.3f x %-22s %s\n", a, ns[a] / n, r, b " per bead", (limit == "" ? "" : (r <= limit ? "<= " limit " ok" : "> " limit " MISSED"))
  }
  END {
    print ""
    printf "%-26s %15s  %-32s %s\n", "benchmark", "time/call", "ratio to floor", "target"
    row("BM_NormalPairFast", "BM_NormalPair", 0.15)
    row("BM_NormalPairFastCalls", "BM_NormalPair", "")
    row("BM_NormalPairLog", "BM_NormalPairFast", "")
    row("BM_NormalPairCLog", "BM_NormalPairLog", "")
    row("BM_Step_Free", "BM_NormalPair", 0.2)
    row("BM_Step_Chains", "BM_NormalPair", 0.4)
    # Code run right after the polar kernel's points stage against the same
    # code alone: well above 1 where a kernel leaves the upper halves of the
    # AVX registers in use for SSE code after it (docs/performance.md).
    row("BM_FillFactors", "BM_Factors", "")
    row("BM_FillCLog", "BM_CLog", "")
    row("BM_TryBonding_Step", "BM_Step_Free", 1)
    row("BM_TryBonding_Chain", "BM_Step_Free", 1)
    # A frame against the draws of its 250 steps.
    ns["250 x BM_NormalPair"] = 250 * ns["BM_NormalPair"]
    row("BM_Frame_Chain", "250 x BM_NormalPair", "")
    row("BM_Frame_Step", "250 x BM_NormalPair", "")
    split("100 1000 3000", sizes, " ")
    for (i = 1; i <= 3; ++i) {
      row("BM_Step_Free/" sizes[i], "BM_Step_Free/300", "")
      row("BM_TryBonding_Step/" sizes[i], "BM_TryBonding_Step/300", (sizes[i] == 3000 ? 12 : ""))
    }
    print ""
    split("100 1000 3000 10000 30000 100000", counts, " ")
    split("BM_Initialize BM_Step_Free BM_TryBonding_Step BM_TryBonding_Chain BM_TryBonding_Step_Moved BM_TryBonding_Chain_Moved", series, " ")
    split("3 1.2 1.5 1.5 1.5 1.5", limits, " ")
    for (s = 1; s <= 6; ++s)
      for (i = 1; i <= 6; ++i) perBead(series[s], counts[i], (counts[i] == 100000 ? limits[s] : ""))
    frame = 1e9 / 30
    if ("BM_Frame_Chain" in ns && "BM_Draw_Chain" in ns) {
      printf "\nchain_growth frame at the defaults: simulation %.2f ms + drawing %.2f ms = %.1f %% of the %.1f ms frame\n",
        ns["BM_Frame_Chain"] / 1e6, ns["BM_Draw_Chain"] / 1e6,
        100 * (ns["BM_Frame_Chain"] + ns["BM_Draw_Chain"]) / frame, frame / 1e6
    }
  }' "$out/step_growth.json" "$out/chain_growth.json" "$out/draw.json"
rm -rf "$out"
[[ $sizes_only == 1 ]] && exit 0
echo
"$build/bin/frame_budget"
