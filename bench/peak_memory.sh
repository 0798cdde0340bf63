#!/usr/bin/env bash
# Peak memory (largest resident set) and wall time of one whole run of the vgo program on the
# untagged example, at 100, 250 and 500 increments: the best of five runs of each.
# Usage: bench/peak_memory.sh [BUILD_DIR]   (default: build-release)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build-release}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for increments in 100 250 500; do
  rm -rf "$scratch/run" && cp -r "$here/examples/untagged-pile" "$scratch/run"
  sed -i "3s/^[0-9]*/$increments/" "$scratch/run/pile.inp"
  best_rss=""; best_time=""
  for _ in 1 2 3 4 5; do
    rss="$(/usr/bin/time -f "%M" "$build/vgo" "$scratch/run" 2>&1 >/dev/null | tail -1)"
    start="$EPOCHREALTIME"
    "$build/vgo" "$scratch/run" >/dev/null
    ms="$(awk "BEGIN{printf \"%.2f\", ($EPOCHREALTIME - $start) * 1000}")"
    if [[ -z "$best_rss" || "$rss" -lt "$best_rss" ]]; then best_rss="$rss"; fi
    if [[ -z "$best_time" ]] || awk "BEGIN{exit !($ms < $best_time)}"; then best_time="$ms"; fi
  done
  echo "increments $increments: peak memory $best_rss KB, wall time $best_time ms (process start included)"
done
