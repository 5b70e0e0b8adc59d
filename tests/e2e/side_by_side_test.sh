#!/bin/bash
# The designer's programs side by side in one Wine prefix: the emulator and
# the skin editor, with an edit not saved yet, open on a display, and the
# console tools started through their launchers from a shell without one,
# one after another and two at once. No run ends another program: both
# windows and the edit are still there afterwards, and every run's exit
# code is its own. A run ended from outside, through its launcher or by its
# Wine process, exits non-zero, says so, and ends nothing else.
#
#   tests/e2e/side_by_side_test.sh path/to/pelmemu.exe
set -u
. "$(dirname "$0")/lib.sh"
exe="$1"
bin="$root/build/bin"
pagetool_exe="$(dirname "$exe")/pagetool.exe"
work=$(mktemp -d)
emulator_title="PelmMenuII Emulator 1.17"
edited_title="\\*skin\\.txt - Skin Editor"

finish() {
    stop_test_programs
    rm -rf "$work"
}
trap finish EXIT

# One item and the exit on a plain blue skin; a definition that is broken
# from its first field; the page the emulator shows, and two more for the
# page tool to change.
skin_colour=0A78C8
convert -size 240x294 "xc:#$skin_colour" -type TrueColor "BMP3:$work/skin.bmp"
printf '%s\r\n' "000,000,000" "255,255,255" "000,000,128" "000" "000,000" "250,000" \
    "000,000,000,000" "000,000,000,000,000,000" "00,0,1,010,010,060,060,000,000" > "$work/skin.txt"
printf '%s' "02,0,0,190,250,230,290,000,000*" >> "$work/skin.txt"
cp "$work/skin.txt" "$work/other.txt"
cp "$work/skin.bmp" "$work/other.bmp"
printf 'bad\r\n' > "$work/bad.txt"
for page in 01 02 03; do
    write_page "$work/page$page.pmd" "$(windows_path "$work/skin.bmp")" "Page $page"
done
printf 'a file\r\n' > "$work/file.txt"
definition_before=$(md5sum < "$work/skin.txt")

# The first point of the colour RRGGBB in PNG file $1, as "x y".
first_point_of() {
    convert "$1" txt:- | grep -m 1 -i "#$2" | sed 's/^\([0-9]*\),\([0-9]*\):.*/\1 \2/'
}

# The file path of the first record of page file $1.
first_record_of() {
    dd if="$1" bs=1 skip=298 count=260 2>/dev/null | tr -d '\0'
}

unset DISPLAY
start_xvfb
"$root/scripts/winerun" --prepare || exit 1

"$bin/pelmemu" "$work/page01.pmd" >"$work/emulator.out" 2>&1 &
emulator_run=$!
emulator=$(wait_for_window "$emulator_title" 60 $emulator_run)
check "the emulator's window appears" yes "$([ -n "$emulator" ] && echo yes || echo no)"
[ -n "$emulator" ] || exit 1

"$bin/skinedit" "$work/skin.txt" >"$work/editor.out" 2>&1 &
editor_run=$!
editor=$(wait_for_window "skin\\.txt - Skin Editor" 60 $editor_run)
check "the editor's window appears" yes "$([ -n "$editor" ] && echo yes || echo no)"
[ -n "$editor" ] || exit 1

# An edit: the first hot spot moved a pixel to the right, with the keys
# after a click on the screen view where no hot spot lies.
shoot_window "$editor" "$work/editor.png"
read -r vx vy <<<"$(first_point_of "$work/editor.png" "$skin_colour")"
[ -n "${vx:-}" ] || { check "the editor shows the skin" yes no; exit 1; }
xdotool mousemove --window "$editor" $((vx + 300)) $((vy + 300)) click 1
xdotool windowfocus --sync "$editor" 2>/dev/null
xdotool key Tab Right
check "the edit shows in the editor's title" yes \
    "$(wait_for_window "$edited_title" 30 >/dev/null && echo yes || echo no)"

# start_tool NAME COMMAND...: COMMAND started without a display; its
# output goes to NAME.out and NAME.err, its exit code to NAME.rc, and its
# pid is in toolPid.
start_tool() {
    local name="$1"
    shift
    (env -u DISPLAY "$@" >"$work/$name.out" 2>"$work/$name.err"; echo $? >"$work/$name.rc") &
    toolPid=$!
}

# ended NAME CODE [FIRST]: the run NAME ended with exit code CODE, and the
# first line it printed (stdout, then stderr) begins with FIRST.
ended() {
    check "$1: exit code" "$2" "$(cat "$work/$1.rc" 2>/dev/null)"
    [ -z "${3:-}" ] ||
        check "$1: says" "$3" "$(cat "$work/$1.out" "$work/$1.err" | head -n 1 | cut -c1-${#3})"
}

# The runs, each a name, the exit code and start of output it must give,
# and its command.
bad_error="$work/bad.txt:1:1: error: field 'red' holds 'bad'"
run_skincheck_bad() { start_tool "$1" "$bin/skincheck" "$work/bad.txt"; }
run_skincheck_good() { start_tool "$1" "$bin/skincheck" "$work/skin.txt"; }
run_pagerender() { start_tool "$1" "$bin/pagerender" "$work/page01.pmd" -o "$work/$1.png"; }
run_assign_item() {   # the item's slot takes a file
    start_tool "$1" "$root/scripts/winerun" --plain "$pagetool_exe" assign \
        "$(windows_path "$work/$2")" 0 --file "$(windows_path "$work/file.txt")"
}
run_assign_exit() {   # the exit's slot takes none: the tool's error
    start_tool "$1" "$root/scripts/winerun" --plain "$pagetool_exe" assign \
        "$(windows_path "$work/page02.pmd")" 1 --file "$(windows_path "$work/file.txt")"
}
ended_skincheck_bad() { ended "$1" 2 "$bad_error"; }
ended_skincheck_good() { ended "$1" 0 "skincheck: 1 file checked, no problems"; }
ended_pagerender() {
    ended "$1" 0 "$work/$1.png"
    check "$1: writes the picture" yes "$([ -s "$work/$1.png" ] && echo yes || echo no)"
}
ended_assign_item() { ended "$1" 0; }
ended_assign_exit() { ended "$1" 2 "$(windows_path "$work/page02.pmd"): error: slot 1 is an exit button"; }

# both_still_there WHEN: both windows are still there, the editor with its
# edit, and the emulator still draws its page; the test ends where they
# are not.
both_still_there() {
    local editor_runs emulator_runs
    editor_runs=$(kill -0 $editor_run 2>/dev/null && echo yes || echo no)
    emulator_runs=$(kill -0 $emulator_run 2>/dev/null && echo yes || echo no)
    check "$1: the editor still runs" yes "$editor_runs"
    check "$1: and still shows its edit in the title" yes \
        "$(xdotool search --onlyvisible --name "^$edited_title\$" >/dev/null 2>&1 && echo yes || echo no)"
    check "$1: which is not saved" "$definition_before" "$(md5sum < "$work/skin.txt")"
    check "$1: the emulator still runs" yes "$emulator_runs"
    check "$1: and shows its page" yes \
        "$(wait_until 30 window_shows "$emulator" 200 200 "$skin_colour" "$work/emulator.png" && echo yes || echo no)"
    [ "$editor_runs$emulator_runs" = yesyes ] || { finish_checks; exit 1; }
}

# One after another.
for run in skincheck_bad skincheck_good pagerender; do
    "run_$run" "alone $run"
    wait "$toolPid"
    "ended_$run" "alone $run"
done
run_assign_item "alone assign" page02.pmd
wait "$toolPid"
ended_assign_item "alone assign"
check "alone assign: the page holds the file" "$(windows_path "$work/file.txt")" "$(first_record_of "$work/page02.pmd")"
run_assign_exit "alone assign to the exit"
wait "$toolPid"
ended_assign_exit "alone assign to the exit"

both_still_there "after the runs one after another"

# Two at once, in a few rounds: the first to end never ends the other.
for round in 1 2 3; do
    for pair in "skincheck_bad skincheck_good" "pagerender assign_exit" "skincheck_bad assign_item"; do
        read -r first second <<<"$pair"
        rm -f "$work/page03.pmd"
        write_page "$work/page03.pmd" "$(windows_path "$work/skin.bmp")" "Page 03"
        "run_$first" "round $round $first"
        firstPid=$toolPid
        "run_$second" "round $round $second" page03.pmd
        wait "$firstPid" "$toolPid"
        "ended_$first" "round $round $first"
        "ended_$second" "round $round $second"
        [ "$second" = assign_item ] && check "round $round: page 03 holds the file" \
            "$(windows_path "$work/file.txt")" "$(first_record_of "$work/page03.pmd")"
    done
done

both_still_there "after the runs two at once"

# ended_from_outside NAME HOW SAYS: an editor of its own on the display,
# ended from outside through its launcher (HOW = launcher) or by its Wine
# process (HOW = program), gives a non-zero exit code and says SAYS.
ended_from_outside() {
    local name="$1" how="$2" window started
    "$bin/skinedit" "$work/other.txt" >"$work/$name.out" 2>"$work/$name.err" &
    started=$!
    if ! window=$(wait_for_window "other\\.txt - Skin Editor" 60 $started); then
        check "$name: its window appears" yes no
        return
    fi
    if [ "$how" = launcher ]; then
        kill -TERM "$started"
    else
        kill -TERM "$(xdotool getwindowpid "$window")"
    fi
    wait_for_exit "$started" 30
    check "$name: exit code" 143 "$?"
    check "$name: its window goes" yes "$(wait_for_window_gone "other\\.txt - Skin Editor" 30 && echo yes || echo no)"
    check "$name: says so" yes "$(grep -q "$3" "$work/$name.err" && echo yes || echo "no: $(head -c 300 "$work/$name.err")")"
}
ended_from_outside "an editor whose launcher is ended" launcher "ended by SIGTERM; skinedit.exe was ended with it"
ended_from_outside "an editor ended itself" program "skinedit.exe was ended from outside (SIGTERM, exit code 143)"

both_still_there "after the runs ended from outside"

close_window "$emulator"
wait_for_exit "$emulator_run" 30
check "the emulator closes with code 0" 0 "$?"

finish_checks
