#!/bin/bash
# The skin editor's "--find" run through its launcher with no display at
# all: it prints the shapes of the default skin and of a sample page, one
# left,top,right,bottom a line, each tile and button of their definitions
# among them within 2 pixels; nothing for a plain bitmap; and for a file it
# cannot read, a message with the file's Linux path and an exit code of its
# own. No window is made and no Xvfb is started for it.
#
#   tests/e2e/skinedit_find_test.sh path/to/pelmemu.exe
set -u
. "$(dirname "$0")/lib.sh"
exe="$1"
win=$(dirname "$exe")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# An Xvfb that anything of this run might start instead: it notes that it
# was asked for and gives no display.
mkdir -p "$work/fake"
printf '#!/bin/sh\necho started >> "%s"\nexit 1\n' "$work/xvfb-asked" > "$work/fake/Xvfb"
chmod +x "$work/fake/Xvfb"

# A folder with a space, as a designer's skins folder may be.
skins="$work/my skins"
mkdir -p "$skins"
cp "$win/default00.bmp" "$win/default00.txt" "$win/samples/tide02.bmp" "$win/samples/tide02.txt" "$skins/"
# A plain bitmap: 240 x 294 pixels of one colour, 24 bits each.
{ printf 'BM'; printf '\x16\x3b\x03\x00'; head -c 4 /dev/zero; printf '\x36\x00\x00\x00\x28\x00\x00\x00'
  printf '\xf0\x00\x00\x00\x26\x01\x00\x00\x01\x00\x18\x00'; head -c 4 /dev/zero; printf '\xe0\x3a\x03\x00'
  head -c 16 /dev/zero; head -c $((240 * 294 * 3)) /dev/zero | tr '\0' '\140'; } > "$skins/plain.bmp"
printf 'not a bitmap' > "$skins/broken.bmp"

# The tiles, slots and buttons of definition $1 (types 0 to 5 and 7), one
# left,top,right,bottom a line.
drawn_hot_spots() {
    tr -d '\r' < "$1" | awk -F, 'NR > 8 && $1 ~ /^0[0-57]$/ { printf "%d,%d,%d,%d\n", $4, $5, $6, $7 }'
}

# How many of the rectangles in file $2 have a line of file $1 within 2
# pixels on every side.
found_near() {
    awk -F, 'NR == FNR { l[NR] = $1; t[NR] = $2; r[NR] = $3; b[NR] = $4; n = NR; next }
        { for (i = 1; i <= n; ++i) {
              if ((l[i] - $1) ^ 2 <= 4 && (t[i] - $2) ^ 2 <= 4 && (r[i] - $3) ^ 2 <= 4 && (b[i] - $4) ^ 2 <= 4) { ++found; break }
          } }
        END { print found + 0 }' "$1" "$2"
}

(
    unset DISPLAY XAUTHORITY
    export PATH="$work/fake:$PATH"
    cd "$skins" || exit 1
    for skin in default00 tide02; do
        "$root/build/bin/skinedit" --find "$skin.bmp" > "$work/$skin.out" 2> "$work/$skin.err"
        echo "$?" > "$work/$skin.code"
    done
    "$root/build/bin/skinedit" --find "$skins/plain.bmp" > "$work/plain.out" 2>&1
    echo "$?" > "$work/plain.code"
    "$root/build/bin/skinedit" --find broken.bmp > "$work/broken.out" 2> "$work/broken.err"
    echo "$?" > "$work/broken.code"
    "$root/build/bin/skinedit" --find "$skins/gone.bmp" > "$work/gone.out" 2> "$work/gone.err"
    echo "$?" > "$work/gone.code"
)

for skin in default00 tide02; do
    drawn_hot_spots "$skins/$skin.txt" > "$work/$skin.wanted"
    wanted=$(wc -l < "$work/$skin.wanted")
    check "$skin: the run ends well" 0 "$(cat "$work/$skin.code")"
    check "$skin: nothing on stderr" "" "$(cat "$work/$skin.err")"
    check "$skin: every line is left,top,right,bottom" "" \
        "$(grep -Ev '^[0-9]+,[0-9]+,[0-9]+,[0-9]+$' "$work/$skin.out")"
    check "$skin: each of its $wanted tiles and buttons is found within 2 pixels" "$wanted" \
        "$(found_near "$work/$skin.out" "$work/$skin.wanted")"
done
check "a plain bitmap: nothing printed, and the run ends well" "0:" \
    "$(cat "$work/plain.code"):$(cat "$work/plain.out")"
check "a file that is no bitmap: exit code 1" 1 "$(cat "$work/broken.code")"
check "a file that is no bitmap: the message names it by its Linux path" \
    "skinedit: $skins/broken.bmp: it does not begin with \"BM\" as a bitmap file does" "$(cat "$work/broken.err")"
check "a missing file: exit code 1, its Linux path named" \
    "1:skinedit: $skins/gone.bmp: it does not exist" "$(cat "$work/gone.code"):$(cat "$work/gone.err")"
check "nothing is printed on stdout for a refused file" "" "$(cat "$work/broken.out" "$work/gone.out")"
check "no Xvfb was started" "" "$(cat "$work/xvfb-asked" 2>/dev/null)"

finish_checks
