#!/usr/bin/env bash
# Regenerates the lab's plots in docs/lab/ from the README's two example
# commands (a few minutes; the two run side by side). Usage: scripts/lab_docs.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target chain_growth_lab step_growth_lab >/dev/null
bin=$build/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin/chain_growth_lab" --initiators 20 --energy 0 --termination 400 --passes 300 --replicas 16 --out "$work/chain" &
chain=$!
"$bin/step_growth_lab" --unbonding 50 --passes 500 --replicas 16 --out "$work/step"
wait "$chain"
mkdir -p "$root/docs/lab"
for plot in pdi distribution; do cp "$work/chain/$plot.png" "$root/docs/lab/chain_growth_$plot.png"; done
for plot in conversion distribution; do cp "$work/step/$plot.png" "$root/docs/lab/step_growth_$plot.png"; done
cp "$work/chain/summary.json" "$root/docs/lab/chain_growth_summary.json"
cp "$work/step/summary.json" "$root/docs/lab/step_growth_summary.json"
echo "lab_docs: wrote $root/docs/lab"
