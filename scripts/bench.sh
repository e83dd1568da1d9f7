#!/usr/bin/env bash
# Runs every benchmark of the build tree, the view's under a private X server.
set -euo pipefail
build=${1:-build}
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  bash "$(dirname "$0")/with-xvfb.sh" "$b" --benchmark_min_time=0.05 "${@:2}"
done
