#!/usr/bin/env bash
# Runs a command with a private X server of its own (Xvfb), so that tests never
# draw on the user's desktop and never depend on one. The server picks a free
# display itself (-displayfd), which stays reliable with several runs at once.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }

work=$(mktemp -d)
fifo="$work/display"
mkfifo "$fifo"
XDG_CACHE_HOME="$work/cache" Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo" </dev/null >"$work/xvfb.log" 2>&1 &
server=$!
cleanup() { kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT INT TERM

read -r -t 30 number <"$fifo" || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$number"
unset XAUTHORITY
"$@"
