#!/bin/bash
# A designer's session with the skin editor and the emulator, both real
# programs driven from outside with xdotool: the editor opens a page file,
# starts the emulator on it (F9), a hot spot is dragged with the mouse and
# saved with Ctrl+S; the definition must hold exactly the moved line, and the
# running emulator's live reload must show the item in its new place.
#
# It runs in the plain Wine prefix, where every top-level window is an X
# window of its own: the two programs' windows are found by their titles and
# looked at one by one, and keys reach the window that was clicked last.
#
#   tests/e2e/skin_editor_session_test.sh path/to/pelmemu.exe
set -u
. "$(dirname "$0")/lib.sh"
exe="$1"
editor_exe="$(dirname "$exe")/skinedit.exe"
work=$(mktemp -d)

finish() {
    stop_test_programs
    rm -rf "$work"
}
trap finish EXIT

write_page_with_item() {   # FILE SKIN NAME, then one record: kind 1, path, label
    write_page "$@"
    { printf '\001\000%s' 'C:\x.txt'; head -c $((260 - 8)) /dev/zero
      printf 'X'; head -c 29 /dev/zero; } >> "$1"
}

# The first point of the colour RRGGBB in PNG file $1, as "x y".
first_point_of() {
    convert "$1" txt:- | grep -m 1 -i "#$2" | sed 's/^\([0-9]*\),\([0-9]*\):.*/\1 \2/'
}

# One item with a file assigned (a 32 x 32 document icon at its corner) and
# the exit, on a plain blue skin.
skin_colour=0A78C8
convert -size 240x294 "xc:#$skin_colour" -type TrueColor "BMP3:$work/skin.bmp"
printf '%s\r\n' "000,000,000" "255,255,255" "000,000,128" "000" "000,000" "250,000" \
    "000,000,000,000" "000,000,000,000,000,000" "00,0,1,010,010,060,060,000,000" > "$work/skin.txt"
printf '%s' "02,0,0,190,250,230,290,000,000*" >> "$work/skin.txt"
write_page_with_item "$work/page01.pmd" "$(windows_path "$work/skin.bmp")" "One"
moved=$(sed 's/00,0,1,010,010,060,060,000,000/00,0,1,050,030,100,080,000,000/' "$work/skin.txt" | md5sum)

unset DISPLAY
start_xvfb
"$root/scripts/winerun" --plain "$editor_exe" "$(windows_path "$work/page01.pmd")" &
editor_run=$!
editor=$(wait_for_window "skin\\.txt \\(page page01\\.pmd\\) - Skin Editor" 60)
check "the editor's window appears with the page's definition" yes "$([ -n "$editor" ] && echo yes || echo no)"
[ -n "$editor" ] || exit 1
shoot_window "$editor" "$work/editor.png"
read -r vx vy <<<"$(first_point_of "$work/editor.png" "$skin_colour")"
check "the editor shows the skin" yes "$([ -n "${vx:-}" ] && echo yes || echo no)"
[ -n "${vx:-}" ] || exit 1
zoom=2

# A click on the screen view where no hot spot lies gives it the focus among
# the editor's windows; the X focus goes to the window with no window
# manager to give it.
xdotool mousemove --window "$editor" $((vx + 150 * zoom)) $((vy + 150 * zoom)) click 1
xdotool windowfocus --sync "$editor" 2>/dev/null
xdotool key F9
emulator=$(wait_for_window "PelmMenuII Emulator 1.17" 60)
check "F9 starts the emulator" yes "$([ -n "$emulator" ] && echo yes || echo no)"
[ -n "$emulator" ] || exit 1
wait_until 30 window_shows "$emulator" 26 26 "!$skin_colour" "$work/before.png"
check "the emulator shows the item's icon at its place" yes \
    "$([ "$(pixel_of 26 26 "$work/before.png")" != "$skin_colour" ] && echo yes || echo no)"
check "and the skin where it will go" "$skin_colour" "$(pixel_of 66 46 "$work/before.png")"

# Drag the item by 40, 20 screen pixels, in steps as a hand moves.
x=$((vx + 30 * zoom + 1)) y=$((vy + 30 * zoom + 1))
drag_in "$editor" "$x" "$y" 80 40
# The title marks the edit once the editor has taken the drag.
edited=$(wait_for_window "\\*skin\\.txt \\(page page01\\.pmd\\) - Skin Editor" 30)
check "the drag is an unsaved edit in the title" yes "$([ -n "$edited" ] && echo yes || echo no)"
xdotool windowfocus --sync "$editor" 2>/dev/null
xdotool key ctrl+s
saved_as_moved() {
    [ "$(md5sum < "$work/skin.txt")" = "$moved" ]
}
wait_until 30 saved_as_moved
check "Ctrl+S saves exactly the moved line" "$moved" "$(md5sum < "$work/skin.txt")"
check "through a replace that leaves no temporary file" no "$([ -e "$work/skin.tx~" ] && echo yes || echo no)"

# The emulator's live reload shows the save by itself.
saved=$(date +%s%N)
moved_shown() {
    window_shows "$emulator" 66 46 "!$skin_colour" "$work/after.png" &&
        [ "$(pixel_of 26 26 "$work/after.png")" = "$skin_colour" ]
}
shown=$(wait_until 30 moved_shown && echo yes || echo no)
echo "note the emulator showed the save after about $(( ($(date +%s%N) - saved) / 1000000 )) ms"
check "the running emulator shows the item in its new place" yes "$shown"

close_window "$editor"
wait_for_exit "$editor_run" 30
check "the editor closes with code 0, nothing unsaved" 0 "$?"
close_window "$emulator"
wait_for_window_gone "PelmMenuII Emulator 1.17" 30
# The emulator F9 started is no job of this shell: its end is waited for in
# the prefix, so that the next test's start is not taken for a second one.
wait_for_program_gone "$("$root/scripts/winerun" --plain --print-prefix)" pelmemu.exe 30

finish_checks
