#!/usr/bin/env bash
# Regenerates the lab's plots in docs/lab/: the README's example command, a
# reversible step-growth run, the five regimes of docs/what-space-does.md and
# its kernel model's prediction (several minutes; the runs go side by side). Usage: scripts/lab_docs.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target chain_growth_lab step_growth_lab >/dev/null
bin=$build/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
jobs=$(( $(nproc) / 4 > 0 ? $(nproc) / 4 : 1 ))
run() { local out=$1 program=$2; shift 2; "$bin/$program" "$@" --jobs "$jobs" --quiet --out "$work/$out"; }
# The README's examples.
run chain chain_growth_lab --initiators 20 --energy 0 --termination 400 --passes 300 --replicas 16 &
run step step_growth_lab --unbonding 50 --passes 500 --replicas 16 &
# The five regimes of what-space-does.md (the first is the README's chain example).
run living chain_growth_lab --initiators 30 --energy 0 --passes 1500 --replicas 16 &
run slow chain_growth_lab --passes 3000 --replicas 16 &
wait
run irreversible step_growth_lab --passes 3000 --replicas 16
# The kernel of what-space-does.md: measured on seed 1, predicted for seed 2.
(cd "$work" && "$bin/step_growth_lab" --passes 3000 --replicas 16 --seed 2 --kernel-from irreversible --jobs "$jobs" --quiet \
  --out irreversible-predicted)
mkdir -p "$root/docs/lab"
for plot in pdi distribution; do cp "$work/chain/$plot.png" "$root/docs/lab/chain_growth_$plot.png"; done
for plot in conversion distribution; do cp "$work/step/$plot.png" "$root/docs/lab/step_growth_$plot.png"; done
cp "$work/chain/summary.json" "$root/docs/lab/chain_growth_summary.json"
cp "$work/step/summary.json" "$root/docs/lab/step_growth_summary.json"
cp "$work/irreversible/conversion.png" "$root/docs/lab/space_step_growth_conversion.png"
cp "$work/irreversible/k_eff.png" "$root/docs/lab/space_step_growth_k_eff.png"
cp "$work/irreversible/distribution.png" "$root/docs/lab/space_step_growth_distribution.png"
cp "$work/irreversible/distribution_cdf.png" "$root/docs/lab/space_step_growth_distribution_cdf.png"
cp "$work/irreversible/well_mixed_gap.png" "$root/docs/lab/space_step_growth_gap.png"
cp "$work/slow/distribution.png" "$root/docs/lab/space_slow_initiation_distribution.png"
cp "$work/living/pdi.png" "$root/docs/lab/space_living_pdi.png"
cp "$work/chain/distribution.png" "$root/docs/lab/space_terminating_distribution.png"
cp "$work/irreversible/kernel.png" "$root/docs/lab/kernel_step_growth_map.png"
for plot in xn pdi distribution; do
  cp "$work/irreversible-predicted/$plot.png" "$root/docs/lab/kernel_step_growth_$plot.png"
done
echo "lab_docs: wrote $root/docs/lab"
