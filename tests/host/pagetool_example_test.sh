#!/bin/bash
# The guide's page set example run as a designer runs it, with the host
# build's pagetool and skincheck on the PATH, in a folder of its own that it
# removes: every command must succeed and the set must come out as the
# script's comments say.
#
#   pagetool_example_test.sh EXAMPLE.sh TOOL_FOLDER
set -u
example=$1
tools=$2
work=$(mktemp -d /tmp/pelm-example-XXXXXXXX)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "pagetool example: $*" >&2
    exit 1
}

cd "$work" || fail "no folder to run in"
out=$(PATH="$tools:$PATH" sh "$example" set 2>&1) || fail "the example failed:
$out"
echo "$out"

grep -q '^wrote .*/set/pages/page03.pmd$' <<<"$out" || fail "page 3 was not made"
grep -qE '^7 +record 5 +file +Tools +.*/set/pages/page03.pmd$' <<<"$out" || fail "the moved item is not on hot spot 7"
grep -qE '^2 +record 0 +none$' <<<"$out" || fail "hot spot 2 was not cleared"
grep -qE '^8 +shared 0 +file +Notepad +C:\\Windows\\notepad.exe$' <<<"$out" || fail "the shared item is missing"
[ "$(tail -c 1 set/harbour.txt)" = "*" ] || fail "the definition does not end in its *"
[ "$(grep -c $'\r$' set/harbour.txt)" = 23 ] || fail "the definition's lines do not end in CR LF"
[ "$(stat -c %s set/pages/page00.pmd)" = 2940 ] || fail "the shared list is not whole"
exit 0
