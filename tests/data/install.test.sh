#!/usr/bin/env bash
# Installs the build into a fresh prefix and runs the installed program as a desktop would start
# it: through the link in bin, in German, on an installed sample model. The program must find its
# texts (German window titles), its manual (the Help command hands the German manual to the
# desktop) and its models (the rc file it writes at exit names the installation's directories).
#
#   install.test.sh BUILD_DIR SOURCE_DIR      (needs DISPLAY: run it under scripts/with-xvfb.sh)
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")

fail() { echo "FAIL: $*" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || fail "no DISPLAY: run the tests under scripts/with-xvfb.sh"

work=$(mktemp -d "$build/install-test.XXXXXX")
program_pid=""
cleanup() {
  if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then kill "$program_pid"; fi
  rm -rf "$work"
}
trap cleanup EXIT

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install failed"; }

# The layout. One reverse-DNS ID names the desktop entry, the icon, the MIME types and the metadata.
id=org.vorlakine.Vorlakine
desktop="$prefix/share/applications/$id.desktop"
mime="$prefix/share/mime/packages/$id.xml"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
home="$prefix/lib/vorlakine"
bundle="$home/Vorlakine.app"
for path in "$bundle/Contents/MacOS/Vorlakine" "$bundle/Contents/Resources/i18n/de" \
            "$home/doc/html/en/UserManual-en.html" "$home/doc/html/de/UserManual-de.html" \
            "$home/models/cube-euclidean.vknp" "$home/models/cube-euclidean.vkn" \
            "$desktop" "$mime" "$metainfo" \
            "$prefix/share/icons/hicolor/scalable/apps/$id.svg" \
            "$prefix/share/icons/hicolor/48x48/apps/$id.png" \
            "$prefix/share/icons/hicolor/128x128/apps/$id.png" \
            "$prefix/share/doc/vorlakine/copyright" "$prefix/share/doc/vorlakine/changelog.Debian.gz"; do
  [ -f "$path" ] || fail "not installed: ${path#$prefix/}"
done
[ -x "$bundle/Contents/MacOS/Vorlakine" ] || fail "the program is not executable"
[ -L "$prefix/bin/vorlakine" ] || fail "bin/vorlakine is not a link"
[ "$(realpath "$prefix/bin/vorlakine")" = "$(realpath "$bundle/Contents/MacOS/Vorlakine")" ] \
  || fail "bin/vorlakine does not lead to the program"
for page in "$home/doc/html/en/UserManual-en.html" "$home/doc/html/de/UserManual-de.html"; do
  while read -r file; do
    [ -f "$(dirname "$page")/$file" ] || fail "the manual $(basename "$page") shows a missing image $file"
  done < <(grep -o 'src="[^"]*"' "$page" | sed 's/^src="//; s/"$//')
done

# Desktop integration: the entry starts the installed program with file paths.
grep -qx "Exec=$prefix/bin/vorlakine %F" "$desktop" \
  || fail "the desktop entry does not start $prefix/bin/vorlakine with %F"
grep -q '^MimeType=application/x-vorlakine-model;text/x-vorlakine-model;$' "$desktop" \
  || fail "the desktop entry does not claim both model types"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not name the icon $id"
grep -qx "StartupWMClass=vorlakine" "$desktop" || fail "the desktop entry does not name the window class"
# The validators, where installed (scripts/setup.sh installs them for the tests).
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
else
  echo "desktop-file-validate not installed: the desktop entry is not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --explain "$metainfo" >"$work/appstream.log" 2>&1 \
    || { cat "$work/appstream.log"; fail "appstreamcli rejects the metadata"; }
else
  echo "appstreamcli not installed: the metadata is not validated"
fi
version=$(sed -n 's/^project(Vorlakine VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata has no release entry for $version"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metadata does not launch $id.desktop"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "the metadata lacks the licence"
if command -v xmllint >/dev/null; then
  xmllint --noout "$mime"
fi
grep -q 'pattern="\*\.vknp"' "$mime" || fail "no MIME glob for .vknp"
grep -q 'pattern="\*\.vkn"' "$mime" || fail "no MIME glob for .vkn"
# Where shared-mime-info is installed, the installation refreshed the prefix's database: it must
# have taken both types, by name and by content.
if command -v update-mime-database >/dev/null; then
  grep -qx 'application/x-vorlakine-model:\*.vknp' "$prefix/share/mime/globs" || fail "the MIME database lacks *.vknp"
  grep -qx 'text/x-vorlakine-model:\*.vkn' "$prefix/share/mime/globs" || fail "the MIME database lacks *.vkn"
  grep -qa 'VORLAKINE' "$prefix/share/mime/magic" || fail "the MIME database lacks the binary magic"
  grep -qa '# VKN model' "$prefix/share/mime/magic" || fail "the MIME database lacks the text header"
fi

# The companion, when it is built.
if [ -e "$build/vorlakine-tool" ]; then
  [ -L "$prefix/bin/vorlakine-tool" ] || fail "bin/vorlakine-tool is not a link"
  info=$("$prefix/bin/vorlakine-tool" info "$home/models/cube-euclidean.vknp") || fail "vorlakine-tool info failed"
  grep -qx 'format: binary' <<<"$info" || fail "vorlakine-tool info: $info"
  grep -qx 'dimension: 3' <<<"$info" || fail "vorlakine-tool info: $info"
fi

# Manual pages, written from the programs' --help: man reads them without a warning, and each
# lists what its program's --help lists.
for page in vorlakine vorlakine-tool; do
  file="$prefix/share/man/man1/$page.1.gz"
  [ -f "$file" ] || fail "no manual page $page.1"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$file" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man warns about $page.1: $warnings"
  text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$file" 2>/dev/null)
  grep -qF "$page $version" <<<"$text" || fail "the manual page $page.1 does not give the version $version"
  for option in --help --version; do
    grep -qF -- "$option" <<<"$text" || fail "the manual page $page.1 lacks $option"
  done
done
if [ -e "$build/vorlakine-tool" ]; then
  text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$prefix/share/man/man1/vorlakine-tool.1.gz" 2>/dev/null)
  commands=$("$prefix/bin/vorlakine-tool" --help | awk '/^  [a-z][a-z-]* /{print $1}')
  [ -n "$commands" ] || fail "vorlakine-tool --help lists no commands"
  for command in $commands; do
    grep -qE "^ +$command( |$)" <<<"$text" || fail "the manual page of vorlakine-tool lacks the command $command"
  done
  [ -f "$prefix/share/bash-completion/completions/vorlakine-tool" ] || fail "no bash completion installed"
fi
text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$prefix/share/man/man1/vorlakine.1.gz" 2>/dev/null)
grep -qF -- '-geometry' <<<"$text" || grep -qF -- '-g[eometry]' <<<"$text" || fail "vorlakine.1 lacks the toolkit's options"
# Both programs answer --version and --help without a display, leaving the home untouched.
mkdir "$work/quiet-home"
for program in vorlakine vorlakine-tool; do
  [ -e "$prefix/bin/$program" ] || continue
  answer=$(env -u DISPLAY HOME="$work/quiet-home" "$prefix/bin/$program" --version) || fail "$program --version failed"
  [ "$answer" = "$program $version" ] || fail "$program --version printed: $answer"
  help=$(env -u DISPLAY HOME="$work/quiet-home" "$prefix/bin/$program" --help) || fail "$program --help failed"
  grep -q "^Usage: $program " <<<"$help" || fail "$program --help gives no usage"
done
[ -z "$(ls -A "$work/quiet-home")" ] || fail "--version or --help wrote into the home: $(ls -A "$work/quiet-home")"

# Run the installed program in a fresh home, in German, with a stand-in for the desktop's
# handler of URIs that records what it is given instead of starting a browser.
user="$work/home"
mkdir -p "$user" "$work/fakebin"
cat >"$work/fakebin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$1" >>"$work/opened"
EOF
chmod +x "$work/fakebin/xdg-open"

HOME="$user" LANG=de_DE.UTF-8 PATH="$work/fakebin:$PATH" \
  "$prefix/bin/vorlakine" "$home/models/cube-euclidean.vknp" >"$work/program.log" 2>&1 &
program_pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^cube-euclidean\.vknp .* Raum 3D: \{0, 1, 1\}$' | head -1) \
  || { cat "$work/program.log"; fail "no German main window with the installed cube model appeared"; }
sleep 0.5
# Every window carries the class of the desktop entry's StartupWMClass: the instance name, which
# desktops match first (the toolkit writes the class part capitalised, "Vorlakine").
class_of() { xprop -id "$1" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "\([^"]*\)", "[^"]*"$/\1/p'; }
[ "$(class_of "$window")" = vorlakine ] || fail "the main window's class is $(xprop -id "$window" WM_CLASS)"

# The dialogs speak German too: Ctrl+N opens the new-space dialog.
xdotool mousemove --window "$window" 250 250
xdotool key ctrl+n
dialog=$(timeout 10 xdotool search --sync --onlyvisible --name '^Neuer Raum$' | head -1) \
  || fail "Ctrl+N did not open the German new-space dialog"
[ "$(class_of "$dialog")" = vorlakine ] || fail "the dialog's class is $(xprop -id "$dialog" WM_CLASS)"

# Help (F1) opens the German manual of the installation.
xdotool mousemove --window "$window" 250 250
xdotool key F1
for _ in $(seq 50); do [ -s "$work/opened" ] && break; sleep 0.1; done
[ -s "$work/opened" ] || fail "Help did not hand the manual to the desktop"
expected="file://$home/doc/html/de/UserManual-de.html"
grep -qxF "$expected" "$work/opened" || fail "Help opened $(cat "$work/opened"), not $expected"

# Closing the window ends the program, which writes where it found its installation.
python3 "$source/tests/data/close-window.py" "$window"
for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$program_pid" 2>/dev/null; then fail "the program did not end when its window was closed"; fi
status=0
wait "$program_pid" || status=$?
program_pid=""
[ "$status" -eq 0 ] || { cat "$work/program.log"; fail "the program ended with status $status"; }
rc="$user/.vorlakine/vorlakine.rc"
[ -f "$rc" ] || fail "the program wrote no rc file"
for line in "INSTALL_PATH $home/" "I18N_PATH $bundle/Contents/Resources/i18n/" \
            "DOC_PATH $home/doc/" "OPEN_PATH $home/models/"; do
  grep -qxF "$line" "$rc" || { cat "$rc"; fail "the rc file lacks: $line"; }
done
echo "installed program found its texts, manual and models in $prefix"
