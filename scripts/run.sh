#!/usr/bin/env bash
# Starts the program from the build tree, on a sample model when one is given.
set -euo pipefail
build=${1:-build}
model=${2:-}
program="$build/Vorlakine.app/Contents/MacOS/Vorlakine"
[ -x "$program" ] || { echo "The program is not built yet: run 'make run' from the top of the repository." >&2; exit 1; }
if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  cat >&2 <<MSG
There is no display to show the program on (DISPLAY is '${DISPLAY:-}').
On a desktop, run 'make run' from a terminal of that desktop. Over ssh, use 'ssh -X'.
On a machine without any screen, start it in a virtual one:
    bash scripts/with-xvfb.sh $program ${model}
MSG
  exit 1
fi
if [ -n "$model" ] && [ -f "$model" ]; then
  exec "$program" "$model"
fi
exec "$program"
