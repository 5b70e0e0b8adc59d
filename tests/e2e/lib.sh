# Shared parts of the end-to-end tests: checks that count, a private display,
# and the emulator started and looked at from outside.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=../../scripts/lib/display.sh
. "$root/scripts/lib/display.sh"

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

finish_checks() {
    echo "$((checks - failures)) passed, $failures failed"
    [ $failures -eq 0 ]
}

# The colour at point (X, Y) of PNG file $3, as RRGGBB.
pixel_of() {
    convert "$3" -format "%[hex:p{$1,$2}]" info: | cut -c1-6
}

# Saves the client area of X window $1 as PNG $2.
shoot_window() {
    import -window root -crop "$(window_geometry "$1")" +repage "$2"
}

# shellcheck source=../../scripts/lib/winpaths.sh
. "$root/scripts/lib/winpaths.sh"

# A full Linux path as the emulator sees it under Wine: on drive Z.
windows_path() {
    windows_path_of "$1" /
}

# A page file with no records: four zero bytes, the skin path in 260 bytes,
# the name in 32.
write_page() {   # write_page FILE SKIN NAME
    { head -c 4 /dev/zero; printf '%s' "$2"; head -c $((260 - ${#2})) /dev/zero
      printf '%s' "$3"; head -c $((32 - ${#3})) /dev/zero; } > "$1"
}

stop_wine() {
    WINEPREFIX=$("$root/scripts/winerun" --plain --print-prefix) wineserver -k >/dev/null 2>&1
}

# Waits up to $2 seconds for file $1 to exist.
wait_for_file() {
    local tries=0
    while [ $tries -lt $(($2 * 10)) ]; do
        [ -e "$1" ] && return 0
        sleep 0.1
        tries=$((tries + 1))
    done
    return 1
}

# How many pixels of the navigation row (240 x 34 at the screen's foot,
# where no text is drawn) differ between X window $1 and skin bitmap $2:
# 0 when the window shows a page of that bitmap. Pictures go to folder $3.
navigation_row_difference() {
    shoot_window "$1" "$3/shot.png"
    convert "$3/shot.png" -crop 240x34+0+258 +repage "$3/a.png"
    convert "$2" -crop 240x34+0+258 +repage "$3/b.png"
    compare -metric AE "$3/a.png" "$3/b.png" null: 2>&1
}

# Closes the emulator running in Wine prefix $1 and waits up to 30 s for
# its window to go.
close_emulator() {
    WINEPREFIX="$1" WINEDEBUG=-all wine taskkill /IM pelmemu.exe >/dev/null 2>&1
    wait_for_window_gone "PelmMenuII Emulator 1.17" 30
}
