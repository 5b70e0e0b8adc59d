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

# A Unix path as the emulator sees it under Wine: on drive Z.
windows_path() {
    printf 'Z:%s' "$1" | tr '/' '\\'
}

stop_wine() {
    WINEPREFIX=$("$root/scripts/winerun" --plain --print-prefix) wineserver -k >/dev/null 2>&1
}
