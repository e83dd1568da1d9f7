#!/usr/bin/env bash
# The two user manuals hold together: every internal link leads to an anchor of its page, every
# picture exists, the pages link to each other, and the English and the German page have the
# same sections and the same pictures (a chapter or a screenshot added to one is added to both).
#
#   manual.test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
source=$(realpath "$2")
fail() { echo "FAIL: $*" >&2; exit 1; }
ids() { grep -o ' id="[^"]*"' "$1" | sed 's/ id="//; s/"$//' | sort; }
images() { grep -o 'src="[^"]*"' "$1" | sed 's/^src="//; s/"$//' | sort -u; }

for language in en de; do
  page="$source/data/doc/html/$language/UserManual-$language.html"
  [ -f "$page" ] || fail "no manual $page"
  for target in $(grep -o 'href="#[^"]*"' "$page" | sed 's/^href="#//; s/"$//' | sort -u); do
    ids "$page" | grep -qx "$target" || fail "$language manual: link to a missing anchor #$target"
  done
  while read -r file; do
    [ -f "$(dirname "$page")/$file" ] || fail "$language manual: missing picture $file"
  done < <(images "$page")
done
en="$source/data/doc/html/en/UserManual-en.html"
de="$source/data/doc/html/de/UserManual-de.html"
grep -q 'href="../de/UserManual-de.html"' "$en" || fail "the English manual does not link to the German one"
grep -q 'href="../en/UserManual-en.html"' "$de" || fail "the German manual does not link to the English one"
[ "$(ids "$en")" = "$(ids "$de")" ] || fail "the manuals have different sections: $(diff <(ids "$en") <(ids "$de") | tr '\n' ' ')"
[ "$(images "$en")" = "$(images "$de")" ] || fail "the manuals show different pictures"
echo "manuals consistent"
