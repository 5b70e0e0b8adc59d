#!/bin/bash
# A designer lays out a new skin from a bitmap of six tiles drawn a pixel or
# two out of line, the editor and the emulator real and driven from outside
# with xdotool: `skinedit --new` writes the starter beside the bitmap, Ctrl+F
# finds the tiles and "Take all" takes them as items (rectangles within 2
# pixels of the drawn tiles, the exit spot as it was), each row is selected
# with a click and Shift+clicks and aligned (top edges, bottom edges), Ctrl+S
# saves it, the checker takes it, and F9 shows its page in the emulator,
# whose window must show the bitmap's tiles.
#
#   tests/e2e/designer_new_skin_test.sh path/to/pelmemu.exe
set -u
. "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
skins="$work/my skins"
mkdir -p "$skins"
skinedit="$root/build/bin/skinedit"
skincheck="$root/build/host/skincheck"
prefix=$("$root/scripts/winerun" --plain --print-prefix)
skin="$skins/tiles.txt"

finish() {
    stop_test_programs
    remove_own_preview_sets "$prefix" "$skins"
    rm -rf "$work"
}
trap finish EXIT

# Six tiles in two rows, each of its own colour, as "colour left top right
# bottom" (ImageMagick's corners, both inside); their lefts and tops differ
# by a pixel or two, as a hand draws them.
tiles="C83C28 20 50 75 105
28A050 92 52 147 107
D0B020 163 49 218 104
8040C0 22 140 77 195
20A0C0 91 141 146 196
E07090 164 139 219 194"
sea=0E2C54
draw=()
while read -r colour l t r b; do
    draw+=(-fill "#$colour" -draw "rectangle $l,$t $r,$b")
done <<<"$tiles"
convert -size 240x450 "xc:#$sea" "${draw[@]}" -type TrueColor "BMP3:$skins/tiles.bmp"
starter=$(printf '%s\r\n' 255,255,255 014,044,084 006,026,062 6c1,281 012,006 196,029 010,040,230,250 \
    000,300,000,324,024,324; printf '%s' '02,2,0,190,260,234,290,000,000*')
exit_line='02,2,0,190,260,234,290,000,000'

# The item lines of definition $1 as "left top right bottom", in their order.
item_rects() {
    tr -d '\r' < "$1" | awk -F, 'NR > 8 && $1 == "00" { printf "%d %d %d %d\n", $4, $5, $6, $7 }'
}

# How many drawn tiles have an item of definition $1 within 2 pixels on
# every side (the item's right and bottom one past the tile's last pixel).
tiles_taken() {
    local rects
    rects=$(item_rects "$1")
    awk 'NR == FNR { l[NR] = $1; t[NR] = $2; r[NR] = $3; b[NR] = $4; n = NR; next }
        { for (i = 1; i <= n; ++i) {
              if ((l[i] - $2) ^ 2 <= 4 && (t[i] - $3) ^ 2 <= 4 && (r[i] - $4 - 1) ^ 2 <= 4 && (b[i] - $5 - 1) ^ 2 <= 4) { ++found; break }
          } }
        END { print found + 0 }' <(printf '%s\n' "$rects") <(printf '%s\n' "$tiles")
}

# The first point of the colour RRGGBB in PNG file $1, as "x y".
first_point_of() {
    convert "$1" txt:- | grep -m 1 -i "#$2" | sed 's/^\([0-9]*\),\([0-9]*\):.*/\1 \2/'
}

unset DISPLAY
start_xvfb
"$skinedit" --new "$skins/tiles.bmp" >"$work/editor.out" 2>&1 &
editor_run=$!
editor=$(wait_for_window "tiles\\.txt - Skin Editor" 60)
check "skinedit --new opens the new skin's definition" yes "$([ -n "$editor" ] && echo yes || echo no)"
[ -n "$editor" ] || exit 1
check "the starter lies beside the bitmap, as the guide's example head and exit" \
    "$(printf '%s' "$starter" | md5sum)" "$(md5sum < "$skin")"

# Where the editor's screen view shows the tiles, and at what zoom: the
# first two tiles' top-left corners lie 72 bitmap pixels apart.
shoot_window "$editor" "$work/editor.png"
read -r x0 y0 <<<"$(first_point_of "$work/editor.png" C83C28)"
read -r x1 _ <<<"$(first_point_of "$work/editor.png" 28A050)"
check "the editor shows the bitmap's tiles" yes "$([ -n "${x0:-}" ] && [ -n "${x1:-}" ] && echo yes || echo no)"
[ -n "${x0:-}" ] && [ -n "${x1:-}" ] || exit 1
zoom=$(((x1 - x0) / 72))
check "at a whole zoom" yes "$([ $zoom -ge 1 ] && [ $((x1 - x0)) = $((72 * zoom)) ] && echo yes || echo no)"
# The window point of bitmap point ($1, $2), from the first tile's corner.
view_x() { echo $((x0 + ($1 - 20) * zoom)); }
view_y() { echo $((y0 + ($1 - 50) * zoom)); }

# No WM gives the X focus: a click on the window's empty foot takes it.
xdotool mousemove --window "$editor" 300 700 click 1
xdotool windowfocus --sync "$editor" 2>/dev/null
xdotool key ctrl+f
finder=$(wait_for_window "Find hot spots" 30)
check "Ctrl+F opens the finder" yes "$([ -n "$finder" ] && echo yes || echo no)"
[ -n "$finder" ] || exit 1
xdotool windowfocus --sync "$finder" 2>/dev/null
xdotool key alt+l
taken=$(wait_for_window "\\*tiles\\.txt - Skin Editor" 30)
check "Take all adds the shapes, an unsaved edit" yes "$([ -n "$taken" ] && echo yes || echo no)"
xdotool windowfocus --sync "$finder" 2>/dev/null
xdotool key Escape
wait_for_window_gone "Find hot spots" 30
check "the finder closes with Esc" 0 "$?"

saved_items() {   # saved_items COUNT: the saved definition holds COUNT items
    [ "$(item_rects "$skin" | wc -l)" = "$1" ] && tail -c 1 "$skin" | grep -q '\*'
}
xdotool mousemove --window "$editor" 300 700 click 1
xdotool windowfocus --sync "$editor" 2>/dev/null
xdotool key ctrl+s
wait_until 30 saved_items 6
check "Ctrl+S saves six item lines" 6 "$(item_rects "$skin" | wc -l)"
check "each over a drawn tile, within 2 pixels" 6 "$(tiles_taken "$skin")"
check "and the starter's exit spot as it was" 1 "$(grep -acF "$exit_line" "$skin")"
before=$(item_rects "$skin")

# The top row: a click on its first tile, Shift+clicks on the others, and
# Align top; the bottom row likewise, with Align bottom.
select_row() {   # select_row TILE_CENTRES...: "x,y" in bitmap pixels
    local first=1 point
    for point in "$@"; do
        if [ $first = 1 ]; then
            xdotool mousemove --window "$editor" "$(view_x "${point%,*}")" "$(view_y "${point#*,}")" click 1
            first=0
        else
            xdotool keydown shift
            xdotool mousemove --window "$editor" "$(view_x "${point%,*}")" "$(view_y "${point#*,}")" click 1
            xdotool keyup shift
        fi
    done
}
aligned_rows() {   # both rows' items of the saved definition share a top
    local rects
    rects=$(item_rects "$skin")
    [ "$(awk '$2 < 120 { print $2 }' <<<"$rects" | sort -u | wc -l)" = 1 ] &&
        [ "$(awk '$2 > 120 { print $4 }' <<<"$rects" | sort -u | wc -l)" = 1 ]
}
select_row 47,77 119,79 190,76
xdotool key ctrl+shift+t
select_row 49,167 118,168 191,166
xdotool key ctrl+shift+b
xdotool key ctrl+s
wait_until 30 aligned_rows
after=$(item_rects "$skin")
check "the top row shares the top of its highest tile" "49 49 49" \
    "$(awk '$2 < 120 { print $2 }' <<<"$after" | tr '\n' ' ' | sed 's/ $//')"
check "the bottom row the bottom of its lowest" \
    "$(awk '$2 > 120 { print $4 }' <<<"$before" | sort -n | tail -n 1 | sed 's/.*/& & &/')" \
    "$(awk '$2 > 120 { print $4 }' <<<"$after" | tr '\n' ' ' | sed 's/ $//')"
check "aligning moves no item across, nor sizes one" \
    "$(awk '{ print $1, $3 - $1, $4 - $2 }' <<<"$before")" "$(awk '{ print $1, $3 - $1, $4 - $2 }' <<<"$after")"
check "the exit spot is left as it was" 1 "$(grep -acF "$exit_line" "$skin")"
check "the checker takes the saved skin" "skincheck: 1 file checked, no problems" \
    "$("$skincheck" "$skin" 2>&1)"

xdotool key F9
emulator=$(wait_for_window "PelmMenuII Emulator 1.17" 60)
check "F9 starts the emulator" yes "$([ -n "$emulator" ] && echo yes || echo no)"
[ -n "$emulator" ] || exit 1
wait_until 30 window_shows "$emulator" 24 54 "$(tr A-F a-f <<<C83C28)" "$work/emulator.png"
while read -r colour l t r b; do
    check "the emulator shows the tile at $l,$t" "$colour" "$(pixel_of $((l + 4)) $((t + 4)) "$work/emulator.png" | tr a-f A-F)"
    check "to its far corner" "$colour" "$(pixel_of $((r - 4)) $((b - 4)) "$work/emulator.png" | tr a-f A-F)"
done <<<"$tiles"
check "and the sea between the tiles" "$sea" "$(pixel_of 84 120 "$work/emulator.png" | tr a-f A-F)"

close_window "$editor"
wait_for_exit "$editor_run" 30
check "the editor closes with code 0, nothing unsaved" 0 "$?"
close_window "$emulator"
wait_for_window_gone "PelmMenuII Emulator 1.17" 30

finish_checks
