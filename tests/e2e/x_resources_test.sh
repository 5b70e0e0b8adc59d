#!/bin/bash
# The private display of the tests and the bench carries a desktop session's
# X resources, as a desktop's display does, and keeps them while clients come
# and go. Without them libX11 keeps no database of defaults and looks for
# ~/.Xdefaults again at every look-up, which Wine's X11 driver makes many
# times as the emulator paints a press and a release: the emulator's file
# opens are traced (strace, attached to it alone) over ten taps, first on a
# bare display, where the look-ups must show, then on the tests' own.
#
#   tests/e2e/x_resources_test.sh path/to/pelmemu.exe
set -u
. "$(dirname "$0")/lib.sh"
exe="$1"
page="$(cd "$(dirname "$exe")" && pwd)/samples/page01.pmd"
work=$(mktemp -d)
finish() {
    stop_test_programs
    rm -rf "$work"
}
trap finish EXIT
if [ ! -e "$page" ]; then
    echo "FAIL the sample set is not built: $page"
    exit 1
fi

# The pids of the processes below process $1.
descendants() {
    local child
    for child in $(ps -o pid= --ppid "$1"); do
        echo "$child"
        descendants "$child"
    done
}

# The pid of the Windows program $2 among the processes below process $1.
program_below() {
    local pid first
    for pid in $(descendants "$1"); do
        IFS= read -r -d '' first 2>/dev/null < "/proc/$pid/cmdline" || continue
        case "$first" in *[\\/]"$2") echo "$pid"; return 0 ;; esac
    done
    return 1
}

# True when every thread of process $1 has a tracer attached.
traced() {
    local status
    for status in /proc/"$1"/task/*/status; do
        grep -q '^TracerPid:[[:space:]]*[1-9]' "$status" 2>/dev/null || return 1
    done
}

# How often the emulator, started on the current display, looks for
# ~/.Xdefaults while the first tile of the sample page is tapped ten times.
xdefaults_looks_over_taps() {
    "$root/scripts/winerun" --plain "$exe" "$(windows_path "$page")" >/dev/null 2>&1 &
    local run=$! window pid tracer
    window=$(wait_for_window "PelmMenuII Emulator 1.17" 60 "$run") || { echo "no window"; return; }
    pid=$(program_below "$run" pelmemu.exe) || { echo "no emulator process"; return; }
    strace -f -qq -e trace=open,openat -o "$work/trace" -p "$pid" 2>/dev/null &
    tracer=$!
    wait_until 10 traced "$pid"
    local tap
    for tap in 1 2 3 4 5 6 7 8 9 10; do
        xdotool mousemove --window "$window" 42 86 click 1
        sleep 0.1
    done
    kill -INT "$tracer"
    wait "$tracer" 2>/dev/null
    grep -c '/\.Xdefaults' "$work/trace"
    close_window "$window"
    wait_for_exit "$run" 30 >/dev/null
}

unset DISPLAY
# A bare display, as the tests had before: the look-ups show.
load_x_resources() { :; }
start_xvfb
bare=$(xdefaults_looks_over_taps)
echo "note on a bare display libX11 opened ~/.Xdefaults and ~/.Xdefaults-HOST $bare times over ten taps"
check "on a bare display the emulator looks for ~/.Xdefaults as it paints" yes \
    "$([ "$bare" -gt 0 ] 2>/dev/null && echo yes || echo "no: $bare")"
stop_xvfb
unset -f load_x_resources
. "$root/scripts/lib/display.sh"

start_xvfb
xdpyinfo >/dev/null 2>&1
check "the display keeps its resources when a client has come and gone" 96 \
    "$(xrdb -query | sed -n 's/^Xft\.dpi:[[:space:]]*//p')"
check "with them it never does" 0 "$(xdefaults_looks_over_taps)"

finish_checks
