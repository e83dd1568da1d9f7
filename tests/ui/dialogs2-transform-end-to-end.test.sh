#!/usr/bin/env bash
# The installed program, driven as a person would through the X server: open a model,
# select its triangle by pattern in the transform dialog, start, hold the spinner's
# arrow, stop, and save. The saved model must hold the turned face on new points and
# the screen must show the triangle somewhere it was not before.
# Arguments: the build directory and the source directory.
set -euo pipefail
build=$1
program="$build/Vorlakine.app/Contents/MacOS/Vorlakine"
mkdir -p "$build/test-home"
work=$(mktemp -d "$build/test-home/dialogs2-end-to-end.XXXXXX")
export HOME=$work
# The window titles searched for below are the built-in English texts.
export LANG=C
unset LC_ALL LANGUAGE
pid=
finish() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null || true; rm -rf "$work"; }
trap finish EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cat >"$work/triangle.vkn" <<'MODEL'
# VKN model

RGBA = (20, 20, 30, 255); Space = {0, 1}

Point A0 = (1.000000: 0.300000: 0.200000)
Point A1 = (1.000000: 0.700000: 0.200000)
Point A2 = (1.000000: 0.500000: 0.600000)
Point A3 = (1.000000: -0.500000: -0.500000)
Point A4 = (1.000000: -0.200000: -0.600000)

RGBA = (255, 0, 0, 255); Face A0 A1 A2
RGBA = (0, 255, 0, 255); Face A3 A4
MODEL

"$program" "$work/triangle.vkn" >"$work/program.log" 2>&1 &
pid=$!
main=$(timeout 20 xdotool search --sync --onlyvisible --name '^triangle\.vkn .* Space 2D' | head -1)
[ -n "$main" ] || fail "no main window"
sleep 0.5

# The pure red of the triangle inside the view (500 x 500 below the 25-pixel menu), as
# a black and white mask.
red_mask() {
    import -window "$main" "$work/shot.png"
    convert "$work/shot.png" -crop 500x500+0+25 +repage -fill black +opaque '#ff0000' \
        -fill white -opaque '#ff0000' "$1"
}
white_count() { convert "$1" -format '%[fx:round(mean*w*h)]' info:; }
red_mask "$work/before.png"
[ "$(white_count "$work/before.png")" -gt 100 ] || fail "the triangle is not on the screen"

# The panel's Transform button: x 505, y 235 below the menu.
xdotool mousemove --window "$main" 565 275 click 1
dialog=$(timeout 10 xdotool search --sync --onlyvisible --name '^Transform$' | head -1)
[ -n "$dialog" ] || fail "no transform dialog"
sleep 0.5
xdotool mousemove --window "$dialog" 190 40 click 1   # the pattern input
xdotool type --delay 30 "A2 A0 A1"
xdotool mousemove --window "$dialog" 65 140 click 1   # "+ Pattern"
sleep 0.5

# Below the grown list everything follows the dialog's height: the face chooser is
# height - 115 (the chooser of a plane) - 140 high, starting at 5.
height=$(xdotool getwindowgeometry --shell "$dialog" | sed -n 's/^HEIGHT=//p')
faces_bottom=$((5 + height - 115 - 140))
buttons=$((faces_bottom + 40))
chooser=$((faces_bottom + 90))
xdotool mousemove --window "$dialog" 65 $((buttons + 15)) click 1           # Start
sleep 0.3
xdotool mousemove --window "$dialog" 29 $((chooser + 15 + 7)) click 1       # axis 1
xdotool mousemove --window "$dialog" 29 $((chooser + 30 + 7)) click 1       # axis 2
sleep 0.3
# Hold the spinner's up arrow: the toolkit repeats the step while it is held.
xdotool mousemove --window "$dialog" 244 $((chooser + 50 + 7)) mousedown 1
sleep 1.2
xdotool mouseup 1
sleep 0.3
red_mask "$work/running.png"
xdotool mousemove --window "$dialog" 190 $((buttons + 15)) click 1          # Stop
sleep 0.5
red_mask "$work/after.png"
moved=$(convert "$work/after.png" "$work/before.png" -fx 'u*(1-v)' -format '%[fx:round(mean*w*h)]' info:)
[ "$moved" -gt 200 ] || fail "the turned triangle is not on the screen ($moved new red pixels)"

# Save under a new name as the user would, through the file chooser (Save as…), into the
# home directory it opens on; Ctrl+S alone would write the opened file again.
xdotool mousemove --window "$main" 250 250 key ctrl+shift+s
chooser_window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Save the model$' | head -1)
[ -n "$chooser_window" ] || fail "no save chooser"
sleep 1
xdotool mousemove --window "$chooser_window" 300 20 click 1
xdotool type --delay 30 "turned.vkn"
xdotool key Return
for _ in $(seq 50); do [ -s "$work/turned.vkn" ] && break; sleep 0.1; done
[ -s "$work/turned.vkn" ] || fail "the model was not saved"
sleep 0.3

grep -q 'Face A5 A6 A7$' "$work/turned.vkn" || fail "no turned face in the saved model"
for name in A5 A6 A7; do
    grep -q "^Point $name = " "$work/turned.vkn" || fail "no point $name in the saved model"
done
if grep -q 'Face A0 A1 A2$' "$work/turned.vkn"; then fail "the original face is still there"; fi
grep -q 'Face A3 A4$' "$work/turned.vkn" || fail "the untouched segment is gone"
# The new points are the old ones turned: A5 is not at A0's place.
grep -q '^Point A5 = (1.000000: 0.300000: 0.200000)' "$work/turned.vkn" && fail "A5 did not move"
echo "turned and saved: $(grep -c '^Point' "$work/turned.vkn") points"
