#!/usr/bin/env bash
# Builds the libFuzzer targets of the model readers in BUILD_DIR (with clang) and runs each for
# about SECONDS, side by side, on a copy of its seed corpus, so that new inputs never land in
# the tree. Fails when a target finds a crash, a leak, a timeout or an overflow of memory.
# Usage: scripts/fuzz.sh BUILD_DIR SECONDS
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR SECONDS" >&2
  exit 2
fi
cd "$(dirname "$0")/.."
build=$1
seconds=$2
kinds="binary text"

mkdir -p "$build"
CC=clang CXX=clang++ cmake -S . -B "$build" -DVORLAKINE_FUZZ=ON -DBUILD_TESTING=OFF \
  -DVORLAKINE_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$build/fuzz-configure.log" 2>&1 ||
  { cat "$build/fuzz-configure.log" >&2; exit 1; }
cmake --build "$build" -j8 --target fuzz_binary_reader fuzz_text_reader

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
declare -A runs
for kind in $kinds; do
  mkdir "$work/$kind"
  echo "== fuzz_${kind}_reader for ${seconds}s"
  "$build/fuzz/fuzz_${kind}_reader" -max_total_time="$seconds" -timeout=10 -max_len=8192 \
    -dict="fuzz/${kind}.dict" -artifact_prefix="$build/${kind}-" -print_final_stats=1 \
    "$work/$kind" "fuzz/corpus/${kind}" >"$build/fuzz-${kind}.log" 2>&1 &
  runs[$kind]=$!
done

status=0
for kind in $kinds; do
  if wait "${runs[$kind]}"; then
    echo "fuzz_${kind}_reader: $(grep -E '^Done [0-9]+ runs' "$build/fuzz-${kind}.log" || echo 'done')"
  else
    status=1
    echo "fuzz_${kind}_reader FAILED (artifacts: $build/${kind}-*):" >&2
    tail -n 60 "$build/fuzz-${kind}.log" >&2
  fi
done
exit $status
