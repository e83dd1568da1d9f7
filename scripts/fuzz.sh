#!/usr/bin/env bash
# Builds the libFuzzer targets of the model readers in BUILD_DIR (with clang) and runs each for
# about SECONDS on a copy of its seed corpus, so that new inputs never land in the tree.
# Usage: scripts/fuzz.sh BUILD_DIR SECONDS
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR SECONDS" >&2
  exit 2
fi
cd "$(dirname "$0")/.."
build=$1
seconds=$2

CC=clang CXX=clang++ cmake -S . -B "$build" -DVORLAKINE_FUZZ=ON -DVORLAKINE_TESTS=OFF \
  -DVORLAKINE_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$build.configure.log" 2>&1 ||
  { cat "$build.configure.log" >&2; exit 1; }
cmake --build "$build" -j8 --target fuzz_binary_reader fuzz_text_reader

status=0
for kind in binary text; do
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  echo "== fuzz_${kind}_reader for ${seconds}s"
  if ! "$build/fuzz/fuzz_${kind}_reader" -max_total_time="$seconds" -timeout=10 -max_len=8192 \
      -dict="fuzz/${kind}.dict" -artifact_prefix="$build/${kind}-" -print_final_stats=1 \
      "$work" "fuzz/corpus/${kind}" 2>"$build/${kind}.log"; then
    status=1
    tail -n 60 "$build/${kind}.log" >&2
  fi
  grep -E 'stat::number_of_executed_units|Done [0-9]+ runs' "$build/${kind}.log" || true
  rm -rf "$work"
  trap - EXIT
done
exit $status
