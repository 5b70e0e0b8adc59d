#!/bin/bash
# The console tools need no display: with DISPLAY unset and no X server to
# be reached, the page renderer draws the sample set with its sheet and its
# problems, the skin checker checks every skin definition of the checkout,
# and the Windows page tool shows and assigns through its launcher, each with
# the same output, exit code, pictures and page bytes as with a display; and
# none of them starts an Xvfb of its own.
#
#   tests/e2e/no_display_test.sh path/to/pelmemu.exe
set -u
. "$(dirname "$0")/lib.sh"
exe="$1"
win=$(dirname "$exe")
samples="$win/samples"
work=$(mktemp -d)
private=0

finish() {
    [ $private = 0 ] || stop_xvfb
    rm -rf "$work"
}
trap finish EXIT

# An Xvfb that anything of this run might start instead of the real one: it
# notes that it was asked for and gives no display.
mkdir -p "$work/fake"
printf '#!/bin/sh\necho started >> "%s"\nexit 1\n' "$work/xvfb-asked" > "$work/fake/Xvfb"
chmod +x "$work/fake/Xvfb"

# The skin definitions of the checkout, and those the build writes.
definitions=()
while IFS= read -r file; do
    definitions+=("$root/$file")
done < <(cd "$root" && git ls-files '*.txt' | grep -v -e '^packaging/' -e 'CMakeLists.txt$')
definitions+=("$win/default00.txt" "$samples"/tide*.txt)

# The same folder for both runs, since the tools print the paths they were given.
set="$work/set"
fresh_set() {
    rm -rf "$set"
    mkdir -p "$set"
    cp -r "$samples"/* "$set/"
}

# Every tool once, its output and exit code into folder $1.
run_tools() {
    local out="$1" page
    mkdir -p "$out"
    fresh_set
    "$root/build/bin/pagerender" "$set/page01.pmd" --all --sheet "$out/sheet.png" --problems \
        -o "$out" 2>&1 | sed "s|$out/|OUT/|" >"$out/pagerender.out"
    echo "${PIPESTATUS[0]}" > "$out/pagerender.code"
    "$root/build/bin/skincheck" "${definitions[@]}" >"$out/skincheck.out" 2>&1
    echo "$?" > "$out/skincheck.code"
    page=$(windows_path "$set/page01.pmd")
    "$root/scripts/winerun" --plain "$win/pagetool.exe" assign "$page" 7 \
        --file "$(windows_path "$set/page02.pmd")" --label Shore >"$out/assign.out" 2>&1
    echo "$?" > "$out/assign.code"
    "$root/scripts/winerun" --plain "$win/pagetool.exe" show "$page" >"$out/show.out" 2>&1
    echo "$?" > "$out/show.code"
    cp "$set/page01.pmd" "$out/page01.pmd"
}

if [ -z "${DISPLAY:-}" ]; then
    start_xvfb
    private=1
fi
run_tools "$work/shown"
[ $private = 0 ] || stop_xvfb
private=0

# The second run in a subshell without DISPLAY, where Xvfb is the fake one.
(
    unset DISPLAY XAUTHORITY
    export PATH="$work/fake:$PATH"
    xdpyinfo >/dev/null 2>&1
    echo "$?" > "$work/xdpyinfo.code"
    run_tools "$work/headless"
)
check "no X server is reachable" yes "$([ "$(cat "$work/xdpyinfo.code")" != 0 ] && echo yes || echo no)"
check "no Xvfb was started" "" "$(cat "$work/xvfb-asked" 2>/dev/null)"
check "pagerender draws every page of the set and the sheet" \
    "$(ls "$set"/page[0-9]*.pmd | grep -vc page00) 1" \
    "$(ls "$work/headless"/page*.png | wc -l) $(ls "$work/headless"/sheet.png | wc -l)"
check "skincheck read every definition and found the corpus's errors" 2 "$(cat "$work/headless/skincheck.code")"
check "pagetool assigned" 0 "$(cat "$work/headless/assign.code")"
for name in pagerender skincheck assign show; do
    check "$name prints what it prints with a display" "" \
        "$(diff "$work/shown/$name.out" "$work/headless/$name.out")"
    check "$name ends as it does with a display" "$(cat "$work/shown/$name.code")" \
        "$(cat "$work/headless/$name.code")"
done
check "the assigned page holds the same bytes" yes \
    "$(cmp -s "$work/shown/page01.pmd" "$work/headless/page01.pmd" && echo yes || echo no)"
for picture in "$work/shown"/*.png; do
    name=$(basename "$picture")
    check "$name has the pixels it has with a display" 0 \
        "$(compare -metric AE "$picture" "$work/headless/$name" null: 2>&1)"
done

finish_checks
