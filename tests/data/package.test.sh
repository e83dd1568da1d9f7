#!/usr/bin/env bash
# Builds the Debian package from the build tree with CPack, as a packager would, and checks it:
# lintian finds no error, the control data names the dependencies and a real description, the
# programs are stripped and carry the hardening of dpkg-buildflags, and the package unpacked
# into a temporary folder runs from there. Skipped (status 77) where the tools are missing.
#
#   package.test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(realpath "$1")

fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in cpack dpkg-deb lintian readelf file; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/setup.sh installs it)"; exit 77; }
done

# A sanitizer build is for finding faults, not for shipping.
cache="$build/CMakeCache.txt"
if grep -qx 'VORLAKINE_SANITIZE:BOOL=ON' "$cache"; then
  echo "SKIP: a sanitizer build is not packaged"
  exit 77
fi
hardened=yes
grep -qx 'VORLAKINE_HARDENING:BOOL=OFF' "$cache" && hardened=no
grep -q '^VORLAKINE_DPKG_BUILDFLAGS:FILEPATH=/' "$cache" || hardened=no

work=$(mktemp -d "$build/package-test.XXXXXX")
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out") >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack -G DEB failed"; }
deb=$(ls "$work"/out/vorlakine_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { cat "$work/cpack.log"; fail "cpack made no vorlakine_*.deb"; }

# lintian as root warns about itself; errors are what fails a package.
lintian --fail-on error --suppress-tags initial-upload-closes-no-bugs "$deb" >"$work/lintian.log" 2>&1 \
  || { cat "$work/lintian.log"; fail "lintian reports errors"; }
! grep -q '^E:' "$work/lintian.log" || { cat "$work/lintian.log"; fail "lintian reports errors"; }

# The control data.
control=$(dpkg-deb -f "$deb")
for field in Package Version Architecture Maintainer Depends Section Description; do
  grep -q "^$field: " <<<"$control" || fail "the control data lacks $field"
done
grep -q '^Depends: .*libfltk1\.3' <<<"$control" || fail "the package does not depend on FLTK: $control"
for dependency in libgl2ps libpng libfreetype libegl-mesa0 fonts-dejavu-core; do
  grep -q "^Depends: .*$dependency" <<<"$control" || fail "the package does not depend on $dependency: $control"
done
grep -q '^Description: .*' <<<"$control" || fail "no description"
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -ge 3 ] || fail "the extended description is empty"
! dpkg-deb -f "$deb" Description | head -1 | grep -qi '^vorlakine' || fail "the synopsis starts with the package name"

# Unpacked anywhere, the package works from there: the links in bin are relative.
root="$work/root"
dpkg-deb -x "$deb" "$root"
for file in "$root/usr/share/doc/vorlakine/copyright" "$root/usr/share/doc/vorlakine/changelog.Debian.gz" \
            "$root/usr/share/man/man1/vorlakine.1.gz" "$root/usr/share/man/man1/vorlakine-tool.1.gz" \
            "$root/usr/share/metainfo/org.vorlakine.Vorlakine.metainfo.xml" \
            "$root/usr/share/applications/org.vorlakine.Vorlakine.desktop" \
            "$root/usr/share/bash-completion/completions/vorlakine-tool"; do
  [ -f "$file" ] || fail "not in the package: ${file#$root}"
done
grep -qx 'Exec=/usr/bin/vorlakine %F' "$root/usr/share/applications/org.vorlakine.Vorlakine.desktop" \
  || fail "the packaged desktop entry does not start /usr/bin/vorlakine"
version=$(dpkg-deb -f "$deb" Version)
for program in vorlakine vorlakine-tool; do
  answer=$(env -u DISPLAY "$root/usr/bin/$program" --version) || fail "$program --version failed from the package"
  [ "$answer" = "$program ${version%-*}" ] || fail "$program --version printed '$answer' for package $version"
done
info=$("$root/usr/bin/vorlakine-tool" info "$root/usr/lib/vorlakine/models/cube-euclidean.vknp") \
  || fail "vorlakine-tool info failed from the package"
grep -qx 'dimension: 3' <<<"$info" || fail "vorlakine-tool info from the package: $info"

# Stripped, with read-only relocations bound at once, a stack protector and fortified functions.
for program in "$root/usr/lib/vorlakine/Vorlakine.app/Contents/MacOS/Vorlakine" "$root/usr/lib/vorlakine/vorlakine-tool"; do
  name=$(basename "$program")
  # Captured first: grep -q ending a pipe early would fail the pipe under pipefail.
  kind=$(file "$program"); segments=$(readelf -lW "$program"); dynamic=$(readelf -dW "$program")
  symbols=$(readelf --dyn-syms -W "$program")
  grep -q ', stripped' <<<"$kind" || fail "$name is not stripped: $kind"
  [ "$hardened" = yes ] || { echo "built without the hardening flags: $name not checked for them"; continue; }
  grep -q 'GNU_RELRO' <<<"$segments" || fail "$name has no read-only relocations"
  grep -Eq 'BIND_NOW|FLAGS.*NOW' <<<"$dynamic" || fail "$name is not bound at once"
  grep -q '__stack_chk_fail' <<<"$symbols" || fail "$name has no stack protector"
  grep -Eq '__[a-z_]+_chk@' <<<"$symbols" || fail "$name has no fortified functions"
done
echo "package $(basename "$deb") passes lintian and runs unpacked"
