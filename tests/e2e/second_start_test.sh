#!/bin/bash
# A second start of the emulator through its launcher while it runs, as a
# shell or a file manager starts it with a page file: the running window
# saves its pending change and shows the page it was handed, the second
# start ends with 0, and a second start without a page file only brings the
# window forward, leaving its page as it is.
#
#   tests/e2e/second_start_test.sh path/to/pelmemu.exe
set -u
. "$(dirname "$0")/lib.sh"
exe="$1"
work=$(mktemp -d)
title="PelmMenuII Emulator 1.17"
prefix=$("$root/scripts/winerun" --plain --print-prefix)

finish() {
    stop_wine
    stop_xvfb
    rm -rf "$work"
}
trap finish EXIT

mkdir -p "$work/bin"
ln -s "$root/scripts/winlaunch" "$work/bin/pelmemu"
pelmemu="$work/bin/pelmemu"

# skin FOLDER COLOUR: a plain skin with one item.
skin() {
    mkdir -p "$1"
    convert -size 240x294 "xc:$2" -type TrueColor "BMP3:$1/skin.bmp"
    printf '%s\r\n' "000,000,000" "255,255,255" "000,000,128" "000" "000,000" "250,000" \
        "000,000,000,000" "000,000,000,000,000,000" > "$1/skin.txt"
    printf '%s' "00,0,1,010,010,060,060,000,000*" >> "$1/skin.txt"
}
# A page with one assigned item: the page file's head, then its record.
skin "$work/first" "rgb(10,120,200)"
write_page "$work/first/page01.pmd" "$(windows_path "$work/first/skin.bmp")" "One"
{ printf '\001\000%s' 'C:\old.exe'; head -c $((260 - 10)) /dev/zero
  printf 'Old'; head -c 27 /dev/zero; } >> "$work/first/page01.pmd"
skin "$work/other set" "rgb(30,160,90)"
write_page "$work/other set/page03.pmd" "$(windows_path "$work/other set/skin.bmp")" "Three"
first_before=$(md5sum < "$work/first/page01.pmd")

# Waits up to $3 seconds for the pixel (100, 200) of window $1 to be $2.
wait_for_colour() {
    local tries=0 colour=""
    while [ $tries -lt $(($3 * 5)) ]; do
        shoot_window "$1" "$work/shot.png"
        colour=$(pixel_of 100 200 "$work/shot.png")
        [ "$colour" = "$2" ] && break
        sleep 0.2
        tries=$((tries + 1))
    done
    echo "$colour"
}

unset DISPLAY
start_xvfb
"$pelmemu" "$work/first/page01.pmd" >"$work/first.out" 2>&1 &
emulator=$!
window=$(wait_for_window "$title" 60)
check "window appears" yes "$([ -n "$window" ] && echo yes || echo no)"
[ -n "$window" ] || exit 1
check "the first page's skin shows" 0A78C8 "$(wait_for_colour "$window" 0A78C8 20)"

# A change not saved yet: the item cleared through its menu (held open,
# then Clear, the entry above Cancel).
xdotool mousemove --window "$window" 30 30 mousedown 1
sleep 1.5
xdotool mouseup 1
xdotool key Up Up Return
sleep 1
check "the change is not saved yet" "$first_before" "$(md5sum < "$work/first/page01.pmd")"

(cd "$work/other set" && "$pelmemu" page03.pmd) >"$work/second.out" 2>&1
check "the second start with a page file ends with 0" "0" "$?"
check "the running window shows the page handed over" 1EA05A "$(wait_for_colour "$window" 1EA05A 20)"
check "the first page was saved first" yes \
    "$([ "$(md5sum < "$work/first/page01.pmd")" != "$first_before" ] && echo yes || echo no)"
check "its item is saved cleared" "0000" "$(od -An -tx1 -j296 -N2 "$work/first/page01.pmd" | tr -d ' \n')"
check "the shared list of the handed page's folder was read" yes \
    "$([ -e "$work/other set/page00.pmd" ] && echo yes || echo no)"
check "one emulator window" 1 "$(xdotool search --onlyvisible --name "^$title\$" | wc -l)"

"$pelmemu" >"$work/third.out" 2>&1
check "a second start without a page file ends with 0" "0" "$?"
sleep 1
check "and leaves the page shown" 1EA05A "$(wait_for_colour "$window" 1EA05A 5)"

close_emulator "$prefix"
wait "$emulator"
check "the emulator ends with 0" 0 "$?"

finish_checks
