#!/bin/bash
# The real emulator on its own X display: its window appears with a 490 x 320
# client area at (100, 100), shows the default skin beside it and the
# emulator buttons, and closing it ends the program with code 0.
#
#   tests/e2e/main_window_test.sh path/to/pelmemu.exe
set -u

root=$(cd "$(dirname "$0")/../.." && pwd)
exe="$1"
# shellcheck source=../../scripts/lib/display.sh
. "$root/scripts/lib/display.sh"
work=$(mktemp -d)
failures=0
checks=0

check() {   # check NAME EXPECTED ACTUAL
    checks=$((checks + 1))
    if [ "$2" = "$3" ]; then
        echo "ok   $1"
    else
        echo "FAIL $1: expected '$2', got '$3'"
        failures=$((failures + 1))
    fi
}

pixel() {   # pixel X Y: the colour of the screenshot at client point (X, Y) as RRGGBB
    convert "$work/shot.png" -format "%[hex:p{$1,$2}]" info: | cut -c1-6
}

finish() {
    WINEPREFIX=$("$root/scripts/winerun" --plain --print-prefix) wineserver -k >/dev/null 2>&1
    stop_xvfb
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
check "client area and place" "490x320+100+100" "$(window_geometry "$window")"

import -window root -crop 490x320+100+100 +repage "$work/shot.png"
screen=$(pixel 120 30)
check "the default skin shows on the screen" yes "$([ "$screen" != FFFFFF ] && echo yes || echo no)"
check "the strip has the skin's third colour" 182858 "$(pixel 120 310)"
check "right side is white" FFFFFF "$(pixel 300 100)"
# A push button's face is grey, whatever the theme's exact shade.
face=$(pixel 255 299)
check "Update Skin button is drawn" yes "$([ "$face" != FFFFFF ] && echo yes || echo no)"
face=$(pixel 475 232)
check "lower Open button is drawn" yes "$([ "$face" != FFFFFF ] && echo yes || echo no)"

"$root/scripts/winerun" --plain taskkill /IM pelmemu.exe >/dev/null 2>&1
wait "$emulator"
check "closing ends with code 0" 0 "$?"

echo "$((checks - failures)) passed, $failures failed"
[ $failures -eq 0 ]
