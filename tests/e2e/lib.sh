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

# The colour at point (X, Y) of the whole display, as RRGGBB.
screen_pixel() {
    import -window root -crop "1x1+$1+$2" +repage png:- | convert - -format '%[hex:p{0,0}]' info: | cut -c1-6
}

# True when X window $1, shot into PNG file $5, shows colour $4 (RRGGBB) at
# client point ($2, $3); with "!" before the colour, any other colour.
window_shows() {
    shoot_window "$1" "$5"
    local shown
    shown=$(pixel_of "$2" "$3" "$5")
    case "$4" in
        !*) [ "$shown" != "${4#!}" ] ;;
        *) [ "$shown" = "$4" ] ;;
    esac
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

# Ends what the test started and still runs, by id: each program it
# started (through winerun, which passes the end on to the program alone),
# and then its display. Nothing else of the Wine prefix is touched: the
# designer may have the emulator open in it while the tests run.
stop_test_programs() {
    end_own_jobs
    stop_xvfb
}

# The skin editor's preview sets in the prefix's temporary folder whose
# first page names a bitmap of the folder given: a test's own, which it
# removes when it ends.
own_preview_sets() {   # own_preview_sets PREFIX FOLDER
    local page
    for page in "$1"/drive_c/users/*/Temp/skinedit-previews/*/page01.pmd; do
        [ -f "$page" ] && grep -qaF "$(windows_path "$2")" "$page" && dirname "$page"
    done
}

remove_own_preview_sets() {   # remove_own_preview_sets PREFIX FOLDER
    own_preview_sets "$1" "$2" | while IFS= read -r set; do rm -rf -- "$set"; done
    rmdir "$1"/drive_c/users/*/Temp/skinedit-previews 2>/dev/null
}

# Waits up to $1 seconds until command $2... succeeds.
wait_until() {
    local seconds="$1" tries=0
    shift
    while ! "$@"; do
        [ $tries -lt $((seconds * 10)) ] || return 1
        sleep 0.1
        tries=$((tries + 1))
    done
}

# Waits up to $2 seconds for file $1 to exist.
wait_for_file() {
    wait_until "$2" test -e "$1"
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

# Closes the window titled $1 on the test's display, as its user would, and
# waits up to 30 s for it to go.
close_window_titled() {
    local window
    window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$window" ] && close_window "$window"
    wait_for_window_gone "$1" 30
}

# The pids of Windows program NAME (as its command line names it) running in
# Wine prefix PREFIX. Any of them still there makes the next start of that
# program a second start, handing its page to a window on another display.
program_pids_in_prefix() {   # program_pids_in_prefix PREFIX NAME
    local pid
    for pid in $(pgrep -f -- "$2" 2>/dev/null); do
        tr '\0' '\n' < "/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$1" && echo "$pid"
    done
}

# Waits up to SECONDS for every run of NAME in PREFIX to have ended.
wait_for_program_gone() {   # wait_for_program_gone PREFIX NAME SECONDS
    local tries=0
    while [ -n "$(program_pids_in_prefix "$1" "$2")" ] && [ $tries -lt $(($3 * 10)) ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
    [ -z "$(program_pids_in_prefix "$1" "$2")" ]
}

# Closes the emulator's window on the test's display and waits up to 30 s
# for it to go; given the Wine prefix it runs in, also for its process to
# end there, so that the next start is a first start.
close_emulator() {   # close_emulator [PREFIX]
    close_window_titled "PelmMenuII Emulator 1.17"
    [ -z "${1:-}" ] || wait_for_program_gone "$1" pelmemu.exe 30
}

# drag_in WINDOW X Y DX DY: a press at X,Y in the window, moved by DX,DY in
# eight steps as a hand drags, and released.
drag_in() {
    local window="$1" x="$2" y="$3" dx="$4" dy="$5" step
    xdotool mousemove --window "$window" "$x" "$y" mousedown 1
    for step in 1 2 3 4 5 6 7 8; do
        xdotool mousemove --window "$window" $((x + step * dx / 8)) $((y + step * dy / 8))
        sleep 0.05
    done
    xdotool mouseup 1
}
