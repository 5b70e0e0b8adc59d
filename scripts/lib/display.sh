# Shell functions for a private X display and the emulator's window on it,
# sourced by the scripts that run the emulator without a desktop.

# Starts Xvfb on a free display and exports DISPLAY; the pid is in xvfbPid.
start_xvfb() {
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    xvfbPid=$!
    local number
    read -r number < "$fifo"
    rm -f "$fifo"
    export DISPLAY=":$number"
}

# Stops the Xvfb that start_xvfb started, and nothing else.
stop_xvfb() {
    [ -n "${xvfbPid:-}" ] || return 0
    kill "$xvfbPid" 2>/dev/null
    wait "$xvfbPid" 2>/dev/null
    xvfbPid=""
}

# Prints the X window id of the first window titled $1 once it is mapped,
# waiting up to $2 seconds. Wine gives a new window its final X geometry only
# around the time it maps it, so a second passes before the id is told.
wait_for_window() {
    local title="$1" seconds="${2:-30}" id="" tries=0
    while [ $tries -lt $((seconds * 10)) ]; do
        id=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1)
        if [ -n "$id" ]; then
            sleep 1
            echo "$id"
            return 0
        fi
        sleep 0.1
        tries=$((tries + 1))
    done
    return 1
}

# Prints WIDTHxHEIGHT+X+Y of X window $1.
window_geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF}
        END {printf "%sx%s+%s+%s\n", w, h, x, y}'
}

# Waits up to $2 seconds until no mapped window is titled $1.
wait_for_window_gone() {
    local title="$1" seconds="${2:-30}" tries=0
    while [ $tries -lt $((seconds * 10)) ]; do
        xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1 || return 0
        sleep 0.1
        tries=$((tries + 1))
    done
    return 1
}

# Runs a command that needs a display. Where there is none, a private Xvfb is
# started for it alone; once the command ends, the Wine processes of
# WINEPREFIX that were shown there (and only those of that prefix) are ended,
# and the Xvfb with them. Returns the command's exit code.
run_with_display() {
    if [ -n "${DISPLAY:-}" ]; then
        "$@"
        return
    fi
    start_xvfb
    trap 'wineserver -k >/dev/null 2>&1; stop_xvfb' EXIT
    "$@"
    local rc=$?
    wineserver -k >/dev/null 2>&1
    stop_xvfb
    trap - EXIT
    return $rc
}
