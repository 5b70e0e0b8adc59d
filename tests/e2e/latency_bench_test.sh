#!/bin/bash
# The end-to-end latency bench (bench/latency/run) once, with a few samples
# and untimed: each case must see its change on the screen, and the change
# must lie where that case draws it. The press of the sample page's first
# tile (14,56 to 70,116) shows its pressed look over the tile, the save moves
# the tile 2 pixels down, and the editor's drag step at zoom 2 moves the
# tile's frame and handles to the right, snapped, with the guides it shows.
#
#   tests/e2e/latency_bench_test.sh path/to/pelmemu.exe
set -u
. "$(dirname "$0")/lib.sh"
exe="$1"
probe="$root/build/latency/latency_probe"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ ! -x "$probe" ]; then
    echo "FAIL the latency probe is not built: $probe (make latency-probe)"
    exit 1
fi
"$root/bench/latency/run" "$probe" "$(dirname "$exe")" --check --samples 5 >"$work/out" 2>&1
rc=$?
cat "$work/out"
check "every case is measured" 0 "$rc"

for row in press release "save to screen, beyond the quiet period" "editor drag step, zoom 2"; do
    check "$row: all 5 samples seen" 5 "$(awk -v name="$row" 'index($0, name " ") == 1 { print $(NF - 6) }' "$work/out")"
done

# True when the change case $1 reported lies in LEFT,TOP to RIGHT,BOTTOM
# ($2 to $5) of its region and has at least $6 pixels.
changed_within() {
    local line count w h x y
    line=$(grep -m 1 "^$1: " "$work/out") || return 1
    read -r count w h x y <<<"$(sed 's/^[^:]*: \([0-9]*\) pixels change within \([0-9]*\)x\([0-9]*\)+\([0-9]*\)+\([0-9]*\) .*/\1 \2 \3 \4 \5/' <<<"$line")"
    [ "$count" -ge "$6" ] && [ "$x" -ge "$2" ] && [ "$y" -ge "$3" ] &&
        [ $((x + w)) -le "$4" ] && [ $((y + h)) -le "$5" ]
}
within() { changed_within "$@" && echo yes || echo no; }
check "the press changes the tile alone" yes "$(within press 14 56 70 116 1000)"
check "the save changes the tile's old and new place alone" yes "$(within "save to screen" 14 56 70 118 100)"
# At zoom 2 the tile covers 28,112 to 140,232 of the view, the handles 4
# around the frame. The step of 5 screen pixels snaps 3 more, its right edge
# onto the right edge of the bar below it (78), and the guides change with
# it: at home they run down the tile's own edges and centre over the tile
# and the bar (to 214), after the step down x = 50, where the menu button
# at the bottom ends (to 290), and x = 78. The guides along the row stay.
check "the drag step changes the tile's frame, handles and guides alone" yes "$(within "drag step" 24 108 164 584 100)"

finish_checks
