#!/usr/bin/env bash
# The bash completion of vorlakine-tool, driven as bash drives it: the commands (read from the
# tool's own --help), the options, the decimals of --precision, and model files in either format
# and any case of their endings, with folders to go into. Skipped (status 77) without
# bash-completion.
#
#   completion.test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
export LC_ALL=C  # the order of sorted completions
build=$(realpath "$1")
source=$(realpath "$2")

fail() { echo "FAIL: $*" >&2; exit 1; }
library=/usr/share/bash-completion/bash_completion
[ -r "$library" ] || { echo "SKIP: bash-completion is not installed (scripts/setup.sh installs it)"; exit 77; }
[ -x "$build/vorlakine-tool" ] || fail "build vorlakine-tool first"

work=$(mktemp -d "$build/completion-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
touch a.vkn B.VKNP c.vknp Mixed.Vkn notes.txt cube.vkn.bak
mkdir models

# shellcheck disable=SC1090
source "$library"
source "$source/packaging/vorlakine-tool.bash-completion"
PATH="$build:$PATH"

# The completions of a command line typed up to its end, sorted, on one line.
completions() {
  COMP_LINE=$1
  COMP_POINT=${#COMP_LINE}
  read -r -a COMP_WORDS <<<"$COMP_LINE"
  [[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _vorlakine_tool vorlakine-tool "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

expect() {
  local got
  got=$(completions "$1")
  [ "$got" = "$2" ] || fail "'$1' completes to '$got', not '$2'"
}

commands=$(vorlakine-tool --help | awk '/^  [a-z][a-z-]* /{print $1}' | sort | tr '\n' ' ' | sed 's/ $//')
[ -n "$commands" ] || fail "the tool's help lists no commands"
for command in info convert measure basis; do
  grep -qw "$command" <<<"$commands" || fail "the help lists no $command"
done
expect "vorlakine-tool " "$(printf '%s\n' $commands --help --version | sort | tr '\n' ' ' | sed 's/ $//')"
expect "vorlakine-tool me" "measure"
expect "vorlakine-tool info " "B.VKNP Mixed.Vkn a.vkn c.vknp models"
expect "vorlakine-tool measure a" "a.vkn"
expect "vorlakine-tool basis --" "--help --json --precision"
expect "vorlakine-tool basis a.vkn --precision 1" "1 10 11 12 13 14 15 16 17"
echo "vorlakine-tool completes its commands, options and model files"
