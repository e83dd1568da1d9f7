#!/usr/bin/env bash
# The real program under the X server: its main window and a dialog carry the class of the
# desktop entry (StartupWMClass "vorlakine") and the program's icon, so that a desktop groups
# them under the entry and shows the icon; a model named in capitals opens.
# Arguments: the build directory and the source directory.
set -euo pipefail
build=$1
program="$build/Vorlakine.app/Contents/MacOS/Vorlakine"
mkdir -p "$build/test-home"
work=$(mktemp -d "$build/test-home/class-and-icon.XXXXXX")
export HOME=$work
export LANG=C
unset LC_ALL LANGUAGE
pid=
finish() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null || true; rm -rf "$work"; }
trap finish EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v xprop >/dev/null && command -v xdotool >/dev/null || { echo "xprop or xdotool missing"; exit 77; }

printf '# VKN model\nSpace = {1, 1, 1}\nPoint A0 = (1: 0.2: 0.1: 0)\nFace A0\n' >"$work/CUBE.VKN"
"$program" "$work/CUBE.VKN" >"$work/program.log" 2>&1 &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^CUBE\.VKN .* Space 3D' | head -1) \
  || { cat "$work/program.log"; fail "the model named in capitals did not open in a main window"; }

class_of() { xprop -id "$1" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "\([^"]*\)", "[^"]*"$/\1/p'; }
icon_of() { xprop -id "$1" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]* x [0-9]*\)).*/\1/p' | head -1; }

[ "$(class_of "$window")" = vorlakine ] || fail "the main window's class is $(xprop -id "$window" WM_CLASS)"
[ "$(icon_of "$window")" = "48 x 48" ] || fail "the main window's icon is $(xprop -id "$window" _NET_WM_ICON | head -c 200)"

# Ctrl+M: the measure dialog, a window of its own.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" ctrl+m
dialog=$(timeout 10 xdotool search --sync --onlyvisible --name '^Measure' | head -1) || fail "no dialog appeared"
[ "$(class_of "$dialog")" = vorlakine ] || fail "the dialog's class is $(xprop -id "$dialog" WM_CLASS)"
[ "$(icon_of "$dialog")" = "48 x 48" ] || fail "the dialog's icon is $(xprop -id "$dialog" _NET_WM_ICON | head -c 200)"
echo "class and icon set on the main window and a dialog"
