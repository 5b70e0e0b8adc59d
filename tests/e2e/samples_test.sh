#!/bin/bash
# The sample set as a Windows user gets it: the skins and make_sample_pages.exe
# copied to a new folder, the page writer run there under Wine, and the real
# emulator walked through it with taps: each page shows its own bitmap (page 3
# the general one, marked by its overlay), the "More" item leads into the
# second folder with its own shared items and "Back" returns; nothing is saved.
#
#   tests/e2e/samples_test.sh path/to/pelmemu.exe
set -u
. "$(dirname "$0")/lib.sh"
exe="$1"
samples="$(dirname "$exe")/samples"
work=$(mktemp -d)
set="$work/set"
title="PelmMenuII Emulator 1.17"

finish() {
    stop_test_programs
    rm -rf "$work"
}
trap finish EXIT

# The text in a field of a stored file: COUNT bytes at OFFSET, up to the zero.
field_of() {   # field_of FILE OFFSET COUNT
    dd if="$1" bs=1 skip="$2" count="$3" 2>/dev/null | tr -d '\0'
}

# How many pixels differ between area W x H + X + Y of two pictures, each
# taken at its own place: the screen at (X, Y), the picture at (SX, SY).
differing_pixels() {   # differing_pixels SHOT BITMAP W H X Y SX SY
    convert "$1" -crop "$3x$4+$5+$6" +repage "$work/a.png"
    convert "$2" -crop "$3x$4+$7+$8" +repage "$work/b.png"
    compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1
}

# tap X Y NAME: a press and release on the emulated screen; once the
# window shows what the tap led to, it is saved as NAME.png.
tap() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
    wait_for_change "$window" "$work/shown.png" 30
    cp "$work/shown.png" "$work/$3.png"
}

mkdir -p "$set"
cp "$samples"/tide*.bmp "$samples"/tide*.txt "$samples/make_sample_pages.exe" "$set/"
unset DISPLAY
start_xvfb

"$root/scripts/winerun" --plain "$set/make_sample_pages.exe" >/dev/null 2>&1
check "the page writer ends with 0" 0 "$?"
folder=$(windows_path "$set")
check "page 1 names the skin in its folder" "$folder\\tide00.bmp" "$(field_of "$set/page01.pmd" 4 260)"
check "page 1 holds one record per tile" 2048 "$(stat -c %s "$set/page01.pmd" 2>/dev/null)"
check "the More item links into the second folder" "$folder\\more\\page01.pmd" \
    "$(field_of "$set/page01.pmd" $((296 + 4 * 292 + 2)) 260)"
# The build's own page writer, given the same folder, writes the same bytes.
"$(dirname "$exe")/sample_tools/make_sample_pages" "$work/host" "$folder" >/dev/null
for f in page00 page01 page02 page03 more/page00 more/page01 more/page02 more/page03; do
    check "$f.pmd is the same from both page writers" same \
        "$(cmp -s "$set/$f.pmd" "$work/host/$f.pmd" && echo same || echo different)"
done
sums_before=$(cd "$set" && md5sum ./*.pmd more/*.pmd)

"$root/scripts/winerun" --plain "$exe" "$folder\\page01.pmd" &
emulator=$!
window=$(wait_for_window "$title" 60)
check "window appears" yes "$([ -n "$window" ] && echo yes || echo no)"
[ -n "$window" ] || exit 1

# The navigation row draws no text, so the screen shows the bitmap's pixels there.
page1_shown() {
    shoot_window "$window" "$work/page1.png"
    [ "$(differing_pixels "$work/page1.png" "$set/tide01.bmp" 240 34 0 258 0 258)" = 0 ]
}
wait_until 30 page1_shown
cp "$work/page1.png" "$work/shown.png"
check "page 1 shows tide01.bmp" 0 "$(differing_pixels "$work/page1.png" "$set/tide01.bmp" 240 34 0 258 0 258)"
tap 120 275 page2
check "page 2 shows tide02.bmp" 0 "$(differing_pixels "$work/page2.png" "$set/tide02.bmp" 240 34 0 258 0 258)"
tap 164 275 page3
check "page 3 shows the general bitmap" 0 "$(differing_pixels "$work/page3.png" "$set/tide00.bmp" 140 34 0 258 0 258)"
# The last overlay row of tide03.txt says where the marked button lies.
read -r markX markY <<<"$(tr -d '\r*' < "$set/tide03.txt" | tail -n 1 | awk -F, '{print $5 + 0, $6 + 0}')"
check "page 3 marks its button with its overlay" 0 \
    "$(differing_pixels "$work/page3.png" "$set/tide00.bmp" 36 30 146 260 "$markX" "$markY")"

# Shared items sit on the shelf at y 187 to 217 of the first layout.
tap 76 275 first
tap 120 154 more
check "the second folder shows the same skin" 0 "$(differing_pixels "$work/more.png" "$work/first.png" 240 34 0 258 0 258)"
check "and other shared items" yes \
    "$([ "$(differing_pixels "$work/more.png" "$work/first.png" 232 30 4 187 4 187)" != 0 ] && echo yes || echo no)"
tap 42 86 back
check "Back returns to the first folder's shared items" 0 \
    "$(differing_pixels "$work/back.png" "$work/first.png" 232 30 4 187 4 187)"

xdotool mousemove --window "$window" 212 275 click 1
wait_for_exit "$emulator" 30
check "exit ends with code 0" 0 "$?"
check "no page file or list was changed" "$sums_before" "$(cd "$set" && md5sum ./*.pmd more/*.pmd)"

finish_checks
