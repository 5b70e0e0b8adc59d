#!/bin/bash
# The two "Open" buttons of the real emulator under Wine hand the skin's
# files to the Linux desktop's own program for them (xdg-open, here a
# stand-in that notes what it was given). On a desktop where no program
# takes the file (a stand-in that fails as xdg-open then does), and on one
# with no xdg-open at all, the emulator says so in a message box and on the
# console; the files it waited on are gone afterwards.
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

# The emulator's message box: a window of the emulator's title beside main
# window $1.
message_box() {
    xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | grep -vx "$1" | head -n 1
}

box_is_there() { [ -n "$(message_box "$1")" ]; }
box_is_gone() { [ -z "$(message_box "$1")" ]; }

# Waits up to 10 s for the message box beside main window $1 and prints it.
wait_for_box() {
    wait_until 10 box_is_there "$1" && message_box "$1"
}

# Presses the box's OK button with the keyboard and waits up to 10 s for it
# to go.
close_box() {
    xdotool mousemove --window "$2" 3 3 click 1 key Return
    wait_until 10 box_is_gone "$1"
}

# The files the emulator waits on, in the prefix's temporary folder.
prefix=$("$root/scripts/winerun" --plain --print-prefix)
result_files() {
    find "$prefix/drive_c/users" -path '*/Temp/pmo*.tmp' 2>/dev/null | sort
}
results_before=$(result_files)
results_read() { [ "$(result_files)" = "$results_before" ]; }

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

# The lower button opens the bitmap, the upper one the definition; xdg-open
# gets each file by its Linux name.
click_at "$window" 455 236
wait_until 10 holds_lines "$work/opened" 1
click_at "$window" 455 220
wait_until 10 holds_lines "$work/opened" 2
check "Open beside the bitmap hands it to the desktop" "$work/my skins/skin.bmp" \
    "$(sed -n 1p "$work/opened" 2>/dev/null)"
check "Open beside the definition hands it to the desktop" "$work/my skins/skin.txt" \
    "$(sed -n 2p "$work/opened" 2>/dev/null)"
# The emulator removes an opener's result file once it has read it; a box
# for a taken file would be there by then.
wait_until 10 results_read
check "nothing said while a program takes the files" 0 \
    "$(grep -c 'no program' "$work/console")"
check "no message box while a program takes the files" "" "$(message_box "$window")"

# A desktop where no program takes the file: xdg-open itself is there, as on
# every desktop, and says so with its exit code 4.
cat > "$work/desktop/xdg-open" <<STUB
#!/bin/sh
printf '%s\n' "\$1" >> "$work/refused"
exit 4
STUB
click_at "$window" 455 236
box=$(wait_for_box "$window")
check "a file no program takes gets a message box" yes "$([ -n "$box" ] && echo yes || echo no)"
wait_until 10 grep -q 'no program' "$work/console"
check "a file no program takes is told on the console" \
    "pelmemu: no program on this desktop opens $work/my skins/skin.bmp" \
    "$(grep 'no program' "$work/console" | head -n 1 | tr -d '\r')"
if [ -n "$box" ]; then
    close_box "$window" "$box"
    check "the message box closes with its OK button" "" "$(message_box "$window")"
fi

close_window "$window"
wait_for_exit "$emulator" 30
check "closing ends with code 0" 0 "$?"

# A desktop with no xdg-open at all: every folder of PATH that holds one is
# replaced by a copy of links to everything else in it.
mkdir "$work/bare"
bare_path=""
IFS=: read -ra folders <<<"$PATH"
for folder in "${folders[@]}"; do
    if [ -e "$folder/xdg-open" ]; then
        shadow="$work/bare/$(printf '%s' "$folder" | tr '/' '_')"
        mkdir -p "$shadow"
        for program in "$folder"/*; do
            [ "$(basename "$program")" = xdg-open ] || ln -s "$program" "$shadow/"
        done
        folder="$shadow"
    fi
    bare_path="$bare_path${bare_path:+:}$folder"
done
PATH="$bare_path" "$root/scripts/winerun" --plain "$exe" \
    "$(windows_path "$work/my skins/page01.pmd")" 2> "$work/console-bare" &
emulator=$!
window=$(wait_for_window "$title" 60)
check "window appears on a desktop without xdg-open" yes "$([ -n "$window" ] && echo yes || echo no)"
[ -n "$window" ] || exit 1
click_at "$window" 455 220
box=$(wait_for_box "$window")
check "without xdg-open a message box says so" yes "$([ -n "$box" ] && echo yes || echo no)"
wait_until 10 grep -q 'no program' "$work/console-bare"
check "without xdg-open the console says so" \
    "pelmemu: no program on this desktop opens $work/my skins/skin.txt" \
    "$(grep 'no program' "$work/console-bare" | head -n 1 | tr -d '\r')"
[ -n "$box" ] && close_box "$window" "$box"
close_window "$window"
wait_for_exit "$emulator" 30
check "closing ends with code 0 without xdg-open" 0 "$?"
check "no file the emulator waited on stays" "$results_before" "$(result_files)"

finish_checks
