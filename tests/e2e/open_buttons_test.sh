#!/bin/bash
# The two "Open" buttons of the real emulator under Wine hand the skin's
# files to the Linux desktop's own program for them (xdg-open, here a
# stand-in that notes what it was given), and on a desktop without such a
# program the emulator says so on the console.
#
#   tests/e2e/open_buttons_test.sh path/to/pelmemu.exe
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

mkdir -p "$work/my skins" "$work/desktop"
convert -size 240x294 "xc:rgb(10,120,200)" -type TrueColor "BMP3:$work/my skins/skin.bmp"
printf '%s\r\n' "000,000,000" "255,255,255" "000,000,128" "000" "000,000" "250,000" \
    "000,000,000,000" "000,000,000,000,000,000" > "$work/my skins/skin.txt"
printf '%s' "00,0,1,010,010,060,060,000,000*" >> "$work/my skins/skin.txt"
write_page "$work/my skins/page01.pmd" "$(windows_path "$work/my skins/skin.bmp")" "One"

# The desktop's opener: it notes each file it is given.
cat > "$work/desktop/xdg-open" <<STUB
#!/bin/sh
printf '%s\n' "\$1" >> "$work/opened"
STUB
chmod +x "$work/desktop/xdg-open"

# Clicks the button at client point ($2, $3) of window $1.
click_at() {
    local wx wy
    read -r wx wy <<<"$(window_geometry "$1" | sed 's/.*+\([0-9]*\)+\([0-9]*\)$/\1 \2/')"
    xdotool mousemove $((wx + $2)) $((wy + $3)) click 1
}

# True when file $1 holds at least $2 lines.
holds_lines() {
    [ "$(wc -l 2>/dev/null < "$1" || echo 0)" -ge "$2" ]
}

unset DISPLAY
start_xvfb
PATH="$work/desktop:$PATH" "$root/scripts/winerun" --plain "$exe" \
    "$(windows_path "$work/my skins/page01.pmd")" 2> "$work/console" &
emulator=$!
window=$(wait_for_window "$title" 60)
check "window appears" yes "$([ -n "$window" ] && echo yes || echo no)"
[ -n "$window" ] || exit 1

# The lower button opens the bitmap, the upper one the definition.
click_at "$window" 455 236
wait_until 30 holds_lines "$work/opened" 1
click_at "$window" 455 220
wait_until 30 holds_lines "$work/opened" 2
url() { printf 'file://%s' "$1" | sed 's/ /%20/g'; }
check "Open beside the bitmap hands it to the desktop" "$(url "$work/my skins/skin.bmp")" \
    "$(sed -n 1p "$work/opened" 2>/dev/null)"
check "Open beside the definition hands it to the desktop" "$(url "$work/my skins/skin.txt")" \
    "$(sed -n 2p "$work/opened" 2>/dev/null)"
check "nothing said while a program takes the files" 0 \
    "$(grep -c 'no program' "$work/console")"

rm "$work/desktop/xdg-open"
click_at "$window" 455 236
wait_until 30 grep -q 'no program' "$work/console"
check "a file no program takes is told on the console" \
    "pelmemu: no program on this desktop opens $work/my skins/skin.bmp" \
    "$(grep 'no program' "$work/console" | head -n 1 | tr -d '\r')"

close_window "$window"
wait_for_exit "$emulator" 30
check "closing ends with code 0" 0 "$?"

finish_checks
