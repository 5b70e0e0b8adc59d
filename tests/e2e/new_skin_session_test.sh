#!/bin/bash
# A designer starts a skin from a bitmap in the skin editor, both programs
# real and driven from outside with xdotool: the empty editor (through its
# launcher) takes Ctrl+N, the chooser a typed bitmap path, and the starter
# definition must lie beside the bitmap as the skin guide's example head and
# exit line; a hot spot dragged over the drawn tile and Ctrl+S save it, the
# checker takes it, and F9 shows it in the emulator through the editor's own
# preview page. A second skin started with `skinedit --new` is then shown by
# F9 in the emulator that runs, and `--new` on the first bitmap again leaves
# its definition as it is.
#
#   tests/e2e/new_skin_session_test.sh path/to/pelmemu.exe
set -u
. "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
skins="$work/my skins"
mkdir -p "$skins"
skinedit="$root/build/bin/skinedit"
skincheck="$root/build/host/skincheck"
prefix=$("$root/scripts/winerun" --plain --print-prefix)

finish() {
    stop_test_programs
    remove_own_preview_sets "$prefix" "$skins"
    rm -rf "$work"
}
trap finish EXIT

# The narrowest mapped window titled $1 (a message box beside its program's
# window of the same title), once there is more than one, within $2 seconds.
narrowest_window() {
    local tries=0 id width best="" bestWidth=100000
    while [ $tries -lt $(($2 * 10)) ]; do
        if [ "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l)" -ge 2 ]; then
            for id in $(xdotool search --onlyvisible --name "^$1\$"); do
                width=$(xwininfo -id "$id" | awk '/Width:/ {print $NF}')
                [ "$width" -lt "$bestWidth" ] && best=$id bestWidth=$width
            done
            sleep 1
            echo "$best"
            return 0
        fi
        sleep 0.1
        tries=$((tries + 1))
    done
    return 1
}

# The first point of the colour RRGGBB in PNG file $1, as "x y".
first_point_of() {
    convert "$1" txt:- | grep -m 1 -i "#$2" | sed 's/^\([0-9]*\),\([0-9]*\):.*/\1 \2/'
}

sea=0E2C54
tile=C83C28
convert -size 240x344 "xc:#$sea" -fill "#$tile" -draw 'rectangle 14,56 69,115' -type TrueColor "BMP3:$skins/harbour.bmp"
convert -size 240x344 "xc:#1E8C3C" -type TrueColor "BMP3:$skins/second.bmp"
starter=$(printf '%s\r\n' 255,255,255 014,044,084 006,026,062 6c1,281 012,006 196,029 010,040,230,250 \
    000,300,000,324,024,324; printf '%s' '02,2,0,190,260,234,290,000,000*')

unset DISPLAY
start_xvfb
"$skinedit" >"$work/editor.out" 2>&1 &
editor_run=$!
editor=$(wait_for_window "Skin Editor" 60)
check "the editor's window appears with no file" yes "$([ -n "$editor" ] && echo yes || echo no)"
[ -n "$editor" ] || exit 1

# No WM gives the X focus: a click on the window takes it.
xdotool mousemove --window "$editor" 300 600 click 1
xdotool windowfocus --sync "$editor" 2>/dev/null
xdotool key ctrl+n
chooser=$(wait_for_window "New skin: choose its bitmap" 30)
check "Ctrl+N asks for the skin's bitmap" yes "$([ -n "$chooser" ] && echo yes || echo no)"
[ -n "$chooser" ] || exit 1
xdotool windowfocus --sync "$chooser" 2>/dev/null
xdotool type --delay 20 "$(windows_path "$skins/harbour.bmp")"
xdotool key Return
started=$(wait_for_window "harbour\\.txt - Skin Editor" 30)
check "the new skin's definition is open" yes "$([ -n "$started" ] && echo yes || echo no)"
[ -n "$started" ] || exit 1
check "the starter lies beside the bitmap, as the guide's example head and exit" \
    "$(printf '%s' "$starter" | md5sum)" "$(md5sum < "$skins/harbour.txt")"

# A hot spot over the tile the bitmap shows, dragged where none lies.
shoot_window "$editor" "$work/editor.png"
read -r tx ty <<<"$(first_point_of "$work/editor.png" "$tile")"
check "the editor shows the bitmap" yes "$([ -n "${tx:-}" ] && echo yes || echo no)"
[ -n "${tx:-}" ] || exit 1
zoom=2
drag_in "$editor" $((tx + 1)) $((ty + 1)) $((8 * 7 * zoom)) $((8 * 15 * zoom / 2))
edited=$(wait_for_window "\\*harbour\\.txt - Skin Editor" 30)
check "the drag adds a hot spot, an unsaved edit" yes "$([ -n "$edited" ] && echo yes || echo no)"
xdotool windowfocus --sync "$editor" 2>/dev/null
xdotool key ctrl+s
saved_with_item() {
    [ "$(grep -ac '^00,' "$skins/harbour.txt")" = 1 ]
}
wait_until 30 saved_with_item
check "Ctrl+S saves the item line" 1 "$(grep -ac '^00,' "$skins/harbour.txt")"
check "and keeps the starter's exit button" 1 "$(grep -ac '^02,2,0,190,260,234,290,000,000' "$skins/harbour.txt")"
check "the checker takes the saved skin" "skincheck: 1 file checked, no problems" \
    "$("$skincheck" "$skins/harbour.txt" 2>&1)"

xdotool windowfocus --sync "$editor" 2>/dev/null
xdotool key F9
emulator=$(wait_for_window "PelmMenuII Emulator 1.17" 60)
check "F9 starts the emulator" yes "$([ -n "$emulator" ] && echo yes || echo no)"
[ -n "$emulator" ] || exit 1
wait_until 30 window_shows "$emulator" 40 80 "$tile" "$work/emulator.png"
check "the emulator shows the new skin's bitmap" "$tile" "$(pixel_of 40 80 "$work/emulator.png" | tr a-f A-F)"
check "and the strip colour of the starter's head" 061A3E "$(pixel_of 120 305 "$work/emulator.png" | tr a-f A-F)"
check "its page lies in the editor's own folder, not beside the skin" 0 \
    "$(find "$skins" -name '*.pmd' | wc -l)"
check "as a whole page file" 296 "$(stat -c %s "$(own_preview_sets "$prefix" "$skins" | head -n 1)/page01.pmd" 2>/dev/null)"

# A second skin from the command line, shown in the emulator that runs.
"$skinedit" --new "$skins/second.bmp" >"$work/second.out" 2>&1 &
second_run=$!
second=$(wait_for_window "second\\.txt - Skin Editor" 60)
check "skinedit --new starts a skin beside its bitmap" yes "$([ -n "$second" ] && echo yes || echo no)"
[ -n "$second" ] || exit 1
check "with the starter" "$(printf '%s' "$starter" | md5sum)" "$(md5sum < "$skins/second.txt")"
xdotool mousemove --window "$second" 300 700 click 1
xdotool windowfocus --sync "$second" 2>/dev/null
xdotool key F9
wait_until 30 window_shows "$emulator" 40 80 1E8C3C "$work/handed.png"
check "F9 moves the running emulator to the second skin's page" 1E8C3C \
    "$(pixel_of 40 80 "$work/handed.png" | tr a-f A-F)"
check "one emulator" 1 "$(xdotool search --onlyvisible --name '^PelmMenuII Emulator 1.17$' | wc -l)"
close_window "$second"
wait_for_exit "$second_run" 30
check "the second editor closes with code 0" 0 "$?"

# --new never writes over a definition: it names it and asks to open it.
before=$(md5sum < "$skins/harbour.txt")
"$skinedit" --new "$skins/harbour.bmp" >"$work/again.out" 2>&1 &
again_run=$!
asked=$(narrowest_window "Skin Editor" 60)
check "--new on a bitmap with a definition asks first" yes "$([ -n "$asked" ] && echo yes || echo no)"
shoot_window "$asked" "$work/asked.png"
xdotool mousemove --window "$asked" 10 10 click 1
xdotool windowfocus --sync "$asked" 2>/dev/null
xdotool key n
check "and leaves the definition as it was" "$before" "$(md5sum < "$skins/harbour.txt")"
empty=$(wait_for_window "Skin Editor" 30)
close_window "$empty"
wait_for_exit "$again_run" 30
check "that editor closes with code 0" 0 "$?"

close_window "$editor"
wait_for_exit "$editor_run" 30
check "the editor closes with code 0, nothing unsaved" 0 "$?"
close_window "$emulator"
wait_for_window_gone "PelmMenuII Emulator 1.17" 30

finish_checks
