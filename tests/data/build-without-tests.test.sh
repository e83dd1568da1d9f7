#!/usr/bin/env bash
# Configures the sources with -DBUILD_TESTING=OFF into a temporary folder, as a user who only
# wants the programs would, and builds the two programs there: neither GoogleTest nor Google
# Benchmark may be looked for, and the programs must run.
#
#   build-without-tests.test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")

fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d "$build/no-tests.XXXXXX")
trap 'rm -rf "$work"' EXIT
jobs=$(nproc); [ "$jobs" -le 8 ] || jobs=8

cmake -S "$source" -B "$work" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >"$work/configure.log" 2>&1 \
  || { cat "$work/configure.log"; fail "configuring with -DBUILD_TESTING=OFF failed"; }
cache="$work/CMakeCache.txt"
grep -qx 'BUILD_TESTING:BOOL=OFF' "$cache" || fail "BUILD_TESTING is not off"
! grep -Eq '^(GTest_DIR|GTEST_INCLUDE_DIR|GMOCK_INCLUDE_DIR|benchmark_DIR)[:=]' "$cache" \
  || fail "the test or benchmark libraries were looked for: $(grep -E '^(GTest|GTEST|GMOCK|benchmark)' "$cache")"
[ ! -f "$work/CTestTestfile.cmake" ] || ! grep -q 'add_test' "$work/CTestTestfile.cmake" \
  || fail "tests were defined"

cmake --build "$work" -j"$jobs" --target Vorlakine vorlakine-tool >"$work/build.log" 2>&1 \
  || { tail -50 "$work/build.log"; fail "building the programs failed"; }
! grep -q 'warning:' "$work/build.log" || { grep -A3 'warning:' "$work/build.log"; fail "the build warns"; }
for program in "$work/Vorlakine.app/Contents/MacOS/Vorlakine" "$work/vorlakine-tool"; do
  env -u DISPLAY "$program" --version >/dev/null || fail "$(basename "$program") --version failed"
done
"$work/vorlakine-tool" info "$source/data/models/cube-euclidean.vknp" >/dev/null || fail "vorlakine-tool info failed"
echo "the programs build and run without the test libraries"
