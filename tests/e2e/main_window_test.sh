#!/bin/bash
# The real emulator on its own X display: its window appears with a 490 x 320
# client area at (100, 100), shows the default skin beside it and the
# emulator buttons, and closing it ends the program with code 0.
#
#   tests/e2e/main_window_test.sh path/to/pelmemu.exe
set -u
. "$(dirname "$0")/lib.sh"
exe="$1"
work=$(mktemp -d)

finish() {
    stop_test_programs
    rm -rf "$work"
}
trap finish EXIT

unset DISPLAY
start_xvfb
"$root/scripts/winerun" --plain "$exe" &
emulator=$!

window=$(wait_for_window "PelmMenuII Emulator 1.17" 60)
check "window appears" yes "$([ -n "$window" ] && echo yes || echo no)"
[ -n "$window" ] || exit 1
placed() {
    [ "$(window_geometry "$window")" = "490x320+100+100" ]
}
wait_until 30 placed
check "client area and place" "490x320+100+100" "$(window_geometry "$window")"

shoot_window "$window" "$work/shot.png"
screen=$(pixel_of 120 30 "$work/shot.png")
check "the default skin shows on the screen" yes "$([ "$screen" != FFFFFF ] && echo yes || echo no)"
check "the strip has the skin's third colour" 182858 "$(pixel_of 120 310 "$work/shot.png")"
check "right side is white" FFFFFF "$(pixel_of 250 150 "$work/shot.png")"
# A push button's face is grey, whatever the theme's exact shade.
face=$(pixel_of 255 299 "$work/shot.png")
check "Update Skin button is drawn" yes "$([ "$face" != FFFFFF ] && echo yes || echo no)"
face=$(pixel_of 475 232 "$work/shot.png")
check "lower Open button is drawn" yes "$([ "$face" != FFFFFF ] && echo yes || echo no)"

close_window "$window"
wait_for_exit "$emulator" 30
check "closing ends with code 0" 0 "$?"

finish_checks
