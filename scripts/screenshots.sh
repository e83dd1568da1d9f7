#!/usr/bin/env bash
# Makes the screenshots of the user manual (and of the README, which shows the English ones):
# runs the program of a build under a private Xvfb server, drives its windows with xdotool as a
# person would, and crops each picture from the screen.
#
#   scripts/screenshots.sh [BUILD_DIR]        (default: build)
#
# Writes data/doc/html/en/images/*.png with the English texts and data/doc/html/de/images/*.png
# with the German ones. Run it again after every change of the windows.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$here/build}")
program="$build/Vorlakine.app/Contents/MacOS/Vorlakine"
[ -x "$program" ] || { echo "no program at $program: build it first" >&2; exit 1; }
for tool in xdotool xwininfo import convert; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (see scripts/setup.sh)" >&2; exit 1; }
done

# A server of our own, of a known size, with nothing else on it.
if [ -z "${VORLAKINE_SCREENSHOT_SERVER:-}" ]; then
  VORLAKINE_SCREENSHOT_SERVER=1 exec bash "$here/scripts/with-xvfb.sh" "$0" "$build"
fi

models="$here/data/models"
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

# ---- the program and its windows

main=""
start() {  # start MODEL: the program on a sample model, in a home of its own
  mkdir -p "$work/home"
  HOME="$work/home" LANG="$program_language" "$program" "$models/$1" >"$work/program.log" 2>&1 &
  pid=$!
  main=""
  for _ in $(seq 100); do
    main=$(xdotool search --onlyvisible --name '.' 2>/dev/null | head -1 || true)
    [ -n "$main" ] && break
    sleep 0.1
  done
  [ -n "$main" ] || { cat "$work/program.log" >&2; echo "the program showed no window" >&2; exit 1; }
  sleep 0.7
}

stop() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
  sleep 0.3
}

# The window opened last: every visible window but the main one, newest last.
dialog() {
  xdotool search --onlyvisible --name '.' 2>/dev/null | grep -vx "$main" | tail -1
}

click() {  # click WINDOW X Y
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.25
}

type_into() {  # type_into WINDOW X Y TEXT: click into a field, replace its text
  click "$1" "$2" "$3"
  xdotool key ctrl+a
  xdotool type --delay 30 "$4"
  sleep 0.2
}

# The panel buttons of the main window, by their place (a menu bar of 25 pixels above the panel).
panel() {
  local y
  case "$1" in
    new) y=70 ;; open) y=105 ;; save) y=140 ;; add) y=205 ;; remove) y=240 ;;
    transform) y=275 ;; basis) y=340 ;; measure) y=375 ;; help) y=440 ;;
  esac
  click "$main" 565 "$y"
  sleep 0.6
}

geometry() {  # geometry WINDOW: x y w h on the screen
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                           /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}

shot() {  # shot NAME WINDOW...: the smallest rectangle holding all the windows, on white
  local name=$1; shift
  local left=100000 top=100000 right=0 bottom=0 x y w h
  local rectangles=()
  for window in "$@"; do
    read -r x y w h < <(geometry "$window")
    rectangles+=("$x $y $w $h")
    [ "$x" -lt "$left" ] && left=$x
    [ "$y" -lt "$top" ] && top=$y
    [ $((x + w)) -gt "$right" ] && right=$((x + w))
    [ $((y + h)) -gt "$bottom" ] && bottom=$((y + h))
  done
  sleep 0.3
  import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$work/screen.png"
  # Only the windows are kept: the bare screen around them becomes white.
  local layers=()
  for rectangle in "${rectangles[@]}"; do
    read -r x y w h <<<"$rectangle"
    layers+=("(" "$work/screen.png" -crop "${w}x${h}+$((x - left))+$((y - top))" +repage ")"
             -geometry "+$((x - left))+$((y - top))" -composite)
  done
  convert -size "$((right - left))x$((bottom - top))" xc:white "${layers[@]}" "$images/$name.png"
  echo "  $name.png"
}

view_shot() {  # view_shot NAME: the view alone
  local name=$1 x y w h
  read -r x y w h < <(geometry "$main")
  sleep 0.3
  import -window root -crop "500x500+$x+$((y + 25))" +repage "$images/$name.png"
  echo "  $name.png"
}

# ---- the pictures

pictures() {
  start cube-euclidean.vknp
  shot main-window "$main"
  # A few moves, then the state matrix.
  xdotool mousemove --window "$main" 250 300 mousedown 1 mousemove --window "$main" 215 280 \
    mousemove --window "$main" 190 270 mouseup 1
  xdotool mousemove --window "$main" 250 300 mousedown 3 mousemove --window "$main" 275 300 mouseup 3
  sleep 0.3
  xdotool mousemove --window "$main" 250 300 key o
  sleep 0.6
  shot state-matrix "$main" "$(dialog)"
  stop

  start cube-hyperbolic.vknp
  panel new
  shot new-space "$main" "$(dialog)"
  stop

  start cube-euclidean.vknp
  panel add
  add=$(dialog)
  click "$add" 61 82     # axis 0
  click "$add" 61 97     # axis 1
  for _ in $(seq 12); do click "$add" 273 147; done   # Measure up to 0.60
  shot add-points "$main" "$add"
  click "$add" 81 57     # the Faces tab
  type_into "$add" 220 165 "A1 A5 A7"
  click "$add" 80 200    # + Points
  shot add-faces "$main" "$add"
  stop

  start cube-euclidean.vknp
  panel remove
  remove=$(dialog)
  type_into "$remove" 190 40 "A0"
  click "$remove" 14 82  # Pattern subset
  click "$remove" 65 140 # + Pattern
  shot remove "$main" "$remove"
  stop

  start cube-euclidean.vknp
  panel transform
  transform=$(dialog)
  click "$transform" 14 82   # Pattern subset: the empty pattern selects every face
  click "$transform" 65 140  # + Pattern
  # The list of faces has grown to its limit and moved the rest down.
  click "$transform" 14 274  # Keep original
  click "$transform" 65 309  # Start
  click "$transform" 31 367  # axis 1
  click "$transform" 31 397  # axis 3
  for _ in $(seq 8); do click "$transform" 243 417; done
  shot transform "$main" "$transform"
  stop

  start hexagon-euclidean.vkn
  panel basis
  basis=$(dialog)
  type_into "$basis" 220 55 "A0 A1"
  click "$basis" 80 90       # + Points
  click "$basis" 157 125     # Get info
  shot basis "$main" "$(dialog)"
  stop

  start hexagon-euclidean.vkn
  panel measure
  measure=$(dialog)
  type_into "$measure" 219 94 "A0"
  click "$measure" 79 129    # + Points
  click "$measure" 79 164    # Lineal 1
  type_into "$measure" 219 94 "A1"
  click "$measure" 79 129
  click "$measure" 234 164   # Lineal 2
  click "$measure" 157 199   # Calculate
  shot measure "$main" "$(dialog)"
  stop

  start cube-euclidean.vknp
  # Tools > Settings through the menu bar: open the first menu, walk right to the fifth.
  click "$main" 30 12
  xdotool key --delay 300 Right Right Right Right Down Return
  sleep 0.8
  shot settings "$main"
  stop

  start cube-euclidean.vknp
  # Info > Points and faces, the last entry of the seventh menu; a search; the pointer on a
  # corner of the cube names it in the status line.
  click "$main" 30 12
  xdotool key --delay 300 Right Right Right Right Right Right Down Down Down Return
  sleep 0.8
  list=$(dialog)
  type_into "$list" 300 20 "A7"
  click "$list" 200 78       # the row of the point
  xdotool mousemove --window "$main" 312 201
  sleep 0.5
  shot point-list "$main" "$list"
  stop

  start 600-cell-edges-elliptic.vknp
  view_shot model-600-cell
  stop
  start circle-mixed.vkn
  view_shot model-circle
  stop
}

for language in en de; do
  images="$here/data/doc/html/$language/images"
  mkdir -p "$images"
  echo "$language:"
  # Only the program speaks the language; the tools around it stay in the C locale.
  if [ "$language" = de ]; then program_language=de_DE.UTF-8; else program_language=C.UTF-8; fi
  pictures
done
