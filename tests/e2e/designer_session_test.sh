#!/bin/bash
# A designer's session with the real emulator, driven from outside with
# xdotool: a file assigned to an item through the menu, the dialog and the
# chooser; a page link that saves the page first; the hot spot outlines; and
# the exit hot spot, which ends the program with code 0 and saves nothing.
#
#   tests/e2e/designer_session_test.sh path/to/pelmemu.exe
set -u
. "$(dirname "$0")/lib.sh"
exe="$1"
work=$(mktemp -d)
title="PelmMenuII Emulator 1.17"

finish() {
    stop_test_programs
    rm -rf "$work"
}
trap finish EXIT

# An item, links to pages 01 and 02, and the exit, on a plain blue skin.
convert -size 240x294 "xc:rgb(10,120,200)" -type TrueColor "BMP3:$work/skin.bmp"
printf '%s\r\n' "000,000,000" "255,255,255" "000,000,128" "000" "000,000" "250,000" \
    "000,000,000,000" "000,000,000,000,000,000" \
    "00,0,1,010,010,060,060,000,000" \
    "04,2,0,070,010,120,060,000,000,01" \
    "04,2,0,070,070,120,120,000,000,02" > "$work/skin.txt"
printf '%s' "02,0,0,130,010,180,060,000,000*" >> "$work/skin.txt"
skin=$(windows_path "$work/skin.bmp")
write_page "$work/page01.pmd" "$skin" "One"
write_page "$work/page02.pmd" "$skin" "Two"
printf 'MZ' > "$work/Tool.exe"
page02_before=$(md5sum < "$work/page02.pmd")

unset DISPLAY
start_xvfb
"$root/scripts/winerun" --plain "$exe" "$(windows_path "$work/page01.pmd")" &
emulator=$!
window=$(wait_for_window "$title" 60)
check "window appears" yes "$([ -n "$window" ] && echo yes || echo no)"
[ -n "$window" ] || exit 1
shoot_window "$window" "$work/start.png"
check "the page's skin shows" 0A78C8 "$(pixel_of 200 200 "$work/start.png")"

# Hold the item until its menu opens, then pick its first entry; the menu
# opens at the pointer, over the skin.
read -r wx wy <<<"$(window_geometry "$window" | sed 's/.*+\([0-9]*\)+\([0-9]*\)$/\1 \2/')"
menu_shown() {
    [ "$(screen_pixel $((wx + 30 + 20)) $((wy + 30 + 9)))" != 0A78C8 ]
}
xdotool mousemove --window "$window" 30 30 mousedown 1
wait_until 30 menu_shown
xdotool mouseup 1
xdotool mousemove $((wx + 30 + 20)) $((wy + 30 + 9)) click 1
dialog=$(wait_for_window "Assign Item" 20)
check "Assign File... opens the dialog" yes "$([ -n "$dialog" ] && echo yes || echo no)"
if [ -n "$dialog" ]; then
    # Focus starts in the label; Tab reaches "...", space presses it.
    xdotool windowfocus --sync "$dialog" 2>/dev/null
    xdotool key --window "$dialog" Tab space
    chooser=$(wait_for_window "Choose file" 20)
    check "... opens the chooser" yes "$([ -n "$chooser" ] && echo yes || echo no)"
    if [ -n "$chooser" ]; then
        xdotool windowfocus --sync "$chooser" 2>/dev/null
        xdotool type --window "$chooser" --delay 20 "$(windows_path "$work/Tool.exe")"
        xdotool key --window "$chooser" Return
        wait_for_window_gone "Choose file" 20
        check "the chooser closes on Return" yes "$(xdotool search --onlyvisible --name '^Choose file$' >/dev/null 2>&1 && echo no || echo yes)"
        # A click into the label field gives the dialog the keyboard again.
        label_y=$(( $(window_geometry "$dialog" | sed 's/^[0-9]*x\([0-9]*\).*/\1/') * 29 / 42 ))
        xdotool mousemove --window "$dialog" 60 "$label_y" click 1
        xdotool key End shift+Home BackSpace
        xdotool type --delay 20 "My Tool"
        xdotool key Return
        wait_for_window_gone "Assign Item" 20
        check "Return closes the dialog" yes "$(xdotool search --onlyvisible --name '^Assign Item$' >/dev/null 2>&1 && echo no || echo yes)"
    fi
fi

# Page 02 through its link: page 01 is saved first, with the new item.
record_of_page01() {
    dd if="$work/page01.pmd" bs=1 skip=298 count=260 2>/dev/null | tr -d '\0'
}
page01_saved() {
    [ "$(record_of_page01)" = "$(windows_path "$work/Tool.exe")" ]
}
xdotool mousemove --window "$window" 90 90 click 1
wait_until 30 page01_saved
record=$(record_of_page01)
check "page 01 was saved with the assignment" "$(windows_path "$work/Tool.exe")" "$record"
label=$(dd if="$work/page01.pmd" bs=1 skip=558 count=30 2>/dev/null | tr -d '\0')
check "and the label typed" "My Tool" "$label"
check "page 01 holds one record" 588 "$(stat -c %s "$work/page01.pmd")"

# The outlines: an item's frame is black, white, black from its edge in.
outlines_shown() {
    window_shows "$window" 10 30 000000 "$work/outlines.png" &&
        [ "$(pixel_of 11 30 "$work/outlines.png")" = FFFFFF ]
}
xdotool mousemove --window "$window" 400 280 click 1
wait_until 30 outlines_shown
check "outline ring 1 is black" 000000 "$(pixel_of 10 30 "$work/outlines.png")"
check "outline ring 2 is white" FFFFFF "$(pixel_of 11 30 "$work/outlines.png")"
check "outline ring 3 is black" 000000 "$(pixel_of 12 30 "$work/outlines.png")"

# The exit hot spot ends the program with 0 and writes nothing.
xdotool mousemove --window "$window" 150 30 click 1
wait_for_exit "$emulator" 30
check "exit ends with code 0" 0 "$?"
check "page 02 is untouched" "$page02_before" "$(md5sum < "$work/page02.pmd")"

finish_checks
