# Shell functions for a private X display and the emulator's window on it,
# and for running a program so that a run ends only what it started:
# sourced by the scripts that run the emulator without a desktop, by the
# launchers and by the end-to-end tests.
#
# Whatever runs in a Wine prefix shares its server with every other program
# of that prefix: the designer's emulator and editor, another tool started
# at the same time. So nothing here ever ends a prefix as a whole (that is
# what `wineserver -k` does); a run ends its own processes, by id.

# Starts Xvfb on a free display and exports DISPLAY; the pid is in xvfbPid.
# It carries the X resources of a desktop session, and keeps them (and all
# else it holds) when its last client goes, as a desktop's display does:
# without -noreset it would start afresh then, without them.
start_xvfb() {
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
    xvfbPid=$!
    local number
    read -r number < "$fifo"
    rm -f "$fifo"
    export DISPLAY=":$number"
    xvfbDisplay="$DISPLAY"
    load_x_resources
}

# Loads the X resources of a desktop session (lib/xresources) onto the
# display, before any program opens it: libX11 takes them when it connects.
# Where xrdb is missing (scripts/bootstrap installs it) the display goes
# without, as it works, only slower.
load_x_resources() {
    command -v xrdb >/dev/null 2>&1 || return 0
    xrdb -nocpp -display "$DISPLAY" -load "$(dirname "${BASH_SOURCE[0]}")/xresources" 2>/dev/null || true
}

# The pids of Wine's desktop processes shown on display $1. The first
# program of a prefix that opens a window starts that process on its own
# display, and it serves every program of the prefix from then on.
desktops_shown_on() {
    local proc first
    for proc in /proc/[0-9]*; do
        IFS= read -r -d '' first 2>/dev/null < "$proc/cmdline" || continue
        case "$first" in *[\\/]explorer.exe) ;; *) continue ;; esac
        tr '\0' '\n' 2>/dev/null < "$proc/environ" | grep -qxF "DISPLAY=$1" && echo "${proc#/proc/}"
    done
}

# Stops the Xvfb that start_xvfb started, and nothing else. A Wine desktop
# process on it ends by itself about a second after the last program of its
# prefix; it gets up to 3 s for that, so that it does not report a broken
# display connection on the console afterwards. When other programs of the
# prefix still use it, the display goes anyway: they go on without it, and
# the next window any of them opens starts a new one where it is shown.
stop_xvfb() {
    [ -n "${xvfbPid:-}" ] || return 0
    local tries=0
    while [ $tries -lt 30 ] && [ -n "$(desktops_shown_on "$xvfbDisplay")" ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
    kill "$xvfbPid" 2>/dev/null
    wait "$xvfbPid" 2>/dev/null
    xvfbPid=""
}

# The name of signal number $1, as kill -l gives it.
signal_name() {
    kill -l "$1" 2>/dev/null || echo "$1"
}

# Ends process $1, which this shell started: with SIGTERM, then after
# $2 seconds (5 unless told) with SIGKILL, and waits for it. Wine passes a
# SIGTERM on as the end of the Windows process, which it is.
end_process() {
    local pid="$1" seconds="${2:-5}" tries=0
    kill -TERM "$pid" 2>/dev/null || return 0
    while kill -0 "$pid" 2>/dev/null && [ $tries -lt $((seconds * 10)) ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}

# Ends every background job this shell started that still runs, by id, and
# waits for each; the private display stays for stop_xvfb.
end_own_jobs() {
    local pid
    for pid in $(jobs -p); do
        [ "$pid" = "${xvfbPid:-}" ] || end_process "$pid"
    done
}

# Waits up to $2 seconds for process $1, which this shell started, to end,
# and returns its exit code. One that is still there then is ended
# (end_process), and 124 returned.
wait_for_exit() {
    local pid="$1" seconds="$2" tries=0
    while kill -0 "$pid" 2>/dev/null && [ $tries -lt $((seconds * 10)) ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
    if kill -0 "$pid" 2>/dev/null; then
        end_process "$pid"
        return 124
    fi
    wait "$pid"
}

# Runs a command as a child of this shell and waits for it; returns its exit
# code. A SIGTERM, SIGINT or SIGHUP to this shell while it runs ends that
# child, and only it (scripts that start other scripts pass the signal down
# the same way, each to its own child), and is noted in ownedSignal; the
# command's exit code is then 128 plus the signal's number. The command
# keeps this shell's standard input.
run_owned() {
    ownedSignal=""
    # An asynchronous command would read /dev/null instead; a closed input
    # stays closed.
    if { true <&0; } 2>/dev/null; then
        "$@" <&0 &
    else
        "$@" &
    fi
    ownedPid=$!
    local signal rc tries=0
    for signal in TERM INT HUP; do
        # shellcheck disable=SC2064
        trap "ownedSignal=$signal; kill -TERM $ownedPid 2>/dev/null" $signal
    done
    wait "$ownedPid"
    rc=$?
    if [ -n "$ownedSignal" ]; then
        # The signal cut the wait short; the child gets 10 s to end.
        while kill -0 "$ownedPid" 2>/dev/null && [ $tries -lt 100 ]; do
            sleep 0.1
            tries=$((tries + 1))
        done
        kill -KILL "$ownedPid" 2>/dev/null
        wait "$ownedPid" 2>/dev/null
        rc=$((128 + $(kill -l "$ownedSignal")))
    fi
    trap - TERM INT HUP
    ownedPid=""
    return $rc
}

# Says on stderr, under the name $1, how program $2 ended when exit code $3
# tells of a signal: one this run was given ($4, the signal's name), or one
# sent to the program itself from outside.
say_how_it_ended() {
    local who="$1" program="$2" rc="$3" given="$4"
    if [ -n "$given" ]; then
        echo "$who: ended by SIG$given; $program was ended with it" >&2
    elif [ "$rc" -gt 128 ] && [ "$rc" -lt 160 ]; then
        echo "$who: $program was ended from outside (SIG$(signal_name $((rc - 128))), exit code $rc)" >&2
    fi
}

# Runs a command that needs a display, as run_owned does, and says how it
# ended when a signal ended it. Where there is no display, a private Xvfb
# is started for this run alone and stopped after it; the processes the
# command started are its own to end, and every other program of its Wine
# prefix goes on. Returns the command's exit code.
run_with_display() {
    local program="$1" private=0 rc
    [ "$program" = wine ] && program="${2:-wine}"
    program="${program##*[\\/]}"
    if [ -z "${DISPLAY:-}" ]; then
        start_xvfb
        private=1
        trap 'stop_xvfb' EXIT
    fi
    run_owned "$@"
    rc=$?
    if [ $private = 1 ]; then
        stop_xvfb
        trap - EXIT
        unset DISPLAY
    fi
    say_how_it_ended "${runName:-$program}" "$program" $rc "$ownedSignal"
    return $rc
}

# Runs a command that needs no display (a console program, which draws into
# memory if at all), as run_owned does, and says how it ended when a signal
# ended it. No X server is started for it. Returns the command's exit code.
run_without_display() {
    local program="$1" rc
    [ "$program" = wine ] && program="${2:-wine}"
    program="${program##*[\\/]}"
    run_owned "$@"
    rc=$?
    say_how_it_ended "${runName:-$program}" "$program" $rc "$ownedSignal"
    return $rc
}

# Prints the X window id of the first window titled $1 once it is mapped,
# waiting up to $2 seconds. Wine gives a new window its final X geometry only
# around the time it maps it, so a second passes before the id is told.
# With a pid as $3, it stops waiting as soon as that process has ended.
wait_for_window() {
    local title="$1" seconds="${2:-30}" pid="${3:-}" id="" tries=0
    while [ $tries -lt $((seconds * 10)) ]; do
        id=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1)
        if [ -n "$id" ]; then
            sleep 1
            echo "$id"
            return 0
        fi
        [ -z "$pid" ] || kill -0 "$pid" 2>/dev/null || return 1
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

# Saves the client area of X window $1 as PNG $2.
shoot_window() {
    import -window root -crop "$(window_geometry "$1")" +repage "$2"
}

# True when PNG files $1 and $2 hold the same pixels.
same_picture() {
    [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]
}

# Waits up to $3 seconds (30 unless told) until X window $1 shows other
# pixels than PNG file $2 holds, the same in two looks in a row so that a
# paint in progress is not taken for its end; $2 then holds what it shows.
wait_for_change() {
    local window="$1" picture="$2" seconds="${3:-30}" tries=0
    cp "$picture" "$picture.last.png"
    while [ $tries -lt $((seconds * 10)) ]; do
        shoot_window "$window" "$picture.now.png"
        if ! same_picture "$picture.now.png" "$picture" && same_picture "$picture.now.png" "$picture.last.png"; then
            mv "$picture.now.png" "$picture"
            rm -f "$picture.last.png"
            return 0
        fi
        mv "$picture.now.png" "$picture.last.png"
        sleep 0.1
        tries=$((tries + 1))
    done
    rm -f "$picture.last.png"
    return 1
}

# Asks X window $1 of the private display to close, as a window manager's
# close button does (WM_DELETE_WINDOW): Wine hands it to the window as
# SC_CLOSE, and the program ends as when its user closes it. This closes
# one window of one program, where `taskkill /IM` would close every program
# of that name in the prefix. It speaks the X protocol itself, since
# xdotool here cannot send that message; the display must take local
# connections without a cookie, as the private Xvfb does.
read -r -d '' closeWindowClient <<'PERL'
use strict;
use Socket;
my ($display, $window) = @ARGV;
my ($number) = $display =~ /^:(\d+)/ or die "not a local display: $display\n";
socket(my $x, AF_UNIX, SOCK_STREAM, 0) or die "$!\n";
connect($x, pack_sockaddr_un("/tmp/.X11-unix/X$number")) or die "cannot reach display $display: $!\n";
sub put { my ($bytes) = @_; syswrite($x, $bytes) == length $bytes or die "display $display: $!\n"; }
sub take { my ($count) = @_; my $bytes = '';
    while (length $bytes < $count) {
        sysread($x, $bytes, $count - length $bytes, length $bytes) or die "display $display closed\n"; }
    return $bytes; }
put(pack('Cxvvvvxx', ord 'l', 11, 0, 0, 0));
my ($accepted, $more) = unpack('Cx5v', take(8));
take($more * 4);
$accepted == 1 or die "display $display refused the connection\n";
sub atom { my ($name) = @_; my $pad = (4 - length($name) % 4) % 4;
    put(pack('CCvvxx', 16, 0, 2 + (length($name) + $pad) / 4, length $name) . $name . "\0" x $pad);
    my ($kind, $atom) = unpack('Cx7V', take(32));
    $kind == 1 or die "display $display: no atom $name\n";
    return $atom; }
my $protocols = atom('WM_PROTOCOLS');
my $delete = atom('WM_DELETE_WINDOW');
my $message = pack('CCvVVVVx12', 33, 32, 0, $window, $protocols, $delete, 0);
put(pack('CxvVV', 25, 11, $window, 0) . $message);
# The reply to a question asked after the message says it was delivered;
# an error (no such window) comes instead.
put(pack('Cxv', 43, 1));
my ($kind) = unpack('C', take(32));
$kind == 1 or die "display $display: no window $window\n";
PERL
close_window() {
    perl -e "$closeWindowClient" "$DISPLAY" "$1"
}
