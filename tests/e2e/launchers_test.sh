#!/bin/bash
# The launchers and `make run` take Linux paths: relative ones from the
# caller's folder, absolute ones, ones with spaces or quotes, and Windows
# paths as they are. Each row starts a launcher from some folder with some
# path and checks what the program got: for the emulator, the shared list
# page00.pmd it makes at start in the folder of the page it was given (or
# its window showing the staged sample set); for the tools, the files they
# write, the Linux paths in what they print, and their exit codes.
#
#   tests/e2e/launchers_test.sh path/to/pelmemu.exe
set -u
. "$(dirname "$0")/lib.sh"
exe="$1"
samples="$(dirname "$exe")/samples"
work=$(mktemp -d)
rows="$work/rows"
prefix=$("$root/scripts/winerun" --plain --print-prefix)
driveC="pelm-launchers-$$-$RANDOM"

finish() {
    stop_test_programs
    rm -rf "$work" "$prefix/drive_c/$driveC"
}
trap finish EXIT

# Every launcher is a link named after its program, as build/bin and an
# installed bin/ hold them.
mkdir -p "$work/bin"
for name in pelmemu pagerender skincheck; do
    ln -s "$root/scripts/winlaunch" "$work/bin/$name"
done
pelmemu="$work/bin/pelmemu"
pagerender="$work/bin/pagerender"
skincheck="$work/bin/skincheck"

# A sample set of the test's own, its pages written for where it lies.
set="$work/sample set"
mkdir -p "$set"
cp "$samples"/tide* "$set/"
"$(dirname "$exe")/sample_tools/make_sample_pages" "$set" "$(windows_path "$set")" >/dev/null

# page NAME FOLDER EXPECTED COMMAND...: the emulator, started by COMMAND
# from FOLDER, makes the shared list EXPECTED beside the page it got.
page() {
    local name="$1" from="$2" expected="$3"
    shift 3
    mkdir -p "$(dirname "$expected")"
    (cd "$from" && "$@") >"$work/out" 2>&1 &
    local started=$!
    check "$name" yes "$(wait_for_file "$expected" 40 && echo yes || echo "no, it said: $(head -c 300 "$work/out")")"
    close_emulator "$prefix"
    wait_for_exit "$started" 30
}

# shows NAME FOLDER COMMAND...: the emulator, started by COMMAND from FOLDER,
# shows page 1 of the staged sample set.
shows() {
    local name="$1" from="$2" window
    shift 2
    (cd "$from" && "$@") >"$work/out" 2>&1 &
    local started=$!
    if window=$(wait_for_window "PelmMenuII Emulator 1.17" 40); then
        check "$name" 0 "$(navigation_row_difference "$window" "$samples/tide01.bmp" "$work")"
    else
        check "$name" "a window" "none; it said: $(head -c 300 "$work/out")"
    fi
    close_emulator "$prefix"
    wait_for_exit "$started" 30
}

# prints NAME FOLDER CODE FIRST_LINE COMMAND...: a tool started by COMMAND
# from FOLDER ends with CODE and prints FIRST_LINE (stdout, then stderr) first.
prints() {
    local name="$1" from="$2" code="$3" first="$4" rc
    shift 4
    (cd "$from" && "$@") >"$work/out" 2>"$work/err"
    rc=$?
    check "$name: exit code" "$code" "$rc"
    check "$name: says" "$first" "$(cat "$work/out" "$work/err" | head -n 1)"
}

unset DISPLAY
start_xvfb
"$root/scripts/winerun" --prepare || exit 1
mkdir -p "$rows/dots/sub" "$prefix/drive_c/$driveC" "$rows/renders/shots" "$rows/all"
printf 'bad\r\n' > "$rows/a bad skin.txt"

#    row                                 from            the shared list made          command
page "pelmemu, a relative path"          "$work"         "$rows/rel one/page00.pmd"    "$pelmemu" "rows/rel one/page01.pmd"
page "pelmemu, an absolute path"         /               "$rows/abs one/page00.pmd"    "$pelmemu" "$rows/abs one/page01.pmd"
page "pelmemu, a path up and back"       "$rows/dots/sub" "$rows/dots/page00.pmd"      "$pelmemu" ../page01.pmd
page "pelmemu, a quote in the path"      "$rows"         "$rows/it's here/page00.pmd"  "$pelmemu" "it's here/page01.pmd"
page "pelmemu, a Z: path"                /               "$rows/zed one/page00.pmd"    "$pelmemu" "$(windows_path "$rows/zed one")\\page01.pmd"
page "pelmemu, a C: path"                /               "$prefix/drive_c/$driveC/page00.pmd" "$pelmemu" "C:\\$driveC\\page01.pmd"
page "make run, a relative path"         "$work"         "$rows/run one/page00.pmd"    make --no-print-directory -C "$root" run PAGE="rows/run one/page01.pmd"
page "make run, a quote in the path"     "$rows"         "$rows/run's/page00.pmd"      make --no-print-directory -C "$root" run PAGE="run's/page01.pmd"
page "make run, a Z: path"               /               "$rows/run zed/page00.pmd"    make --no-print-directory -C "$root" run PAGE="$(windows_path "$rows/run zed")\\page01.pmd"
shows "make run, the staged sample set"  "$work"         make --no-print-directory -C "$root" run PAGE=samples/page01.pmd

#      row                               from           code  first line printed        command
prints "pagerender, relative -o"         "$rows/renders" 0    "$rows/renders/shots/page one.png" \
    "$pagerender" "../../sample set/page01.pmd" -o "shots/page one.png"
prints "pagerender, a missing page"      "$rows"        3     "pagerender: cannot read the page file $rows/no page.pmd" \
    "$pagerender" "no page.pmd" -o x.png
prints "skincheck, a relative path"      "$work"        2     "$rows/a bad skin.txt:1:1: error: field 'red' holds 'bad', not three digits; it reads as 0" \
    "$skincheck" "rows/a bad skin.txt"
prints "skincheck --msvc, a Z: path"     /              2     "$rows/a bad skin.txt(1,1): error: field 'red' holds 'bad', not three digits; it reads as 0" \
    "$skincheck" --msvc "$(windows_path "$rows/a bad skin.txt")"
prints "skincheck, the sample set"       "$set"         0     "skincheck: 3 files checked, no problems" \
    "$skincheck" tide01.txt page01.pmd page00.pmd
prints "pelmemu --help"                  /              0     "usage: pelmemu [PAGEFILE]" \
    "$pelmemu" --help
prints "pelmemu, two page files"         /              2     "pelmemu: takes one PAGEFILE, not 2 (a path with spaces goes in quotes)" \
    "$pelmemu" a.pmd b.pmd
prints "pagerender, --all into a folder" "$work"        0     "$rows/all/page01.png" \
    "$pagerender" "sample set/page01.pmd" --all -o rows/all/ --sheet "rows/all/the sheet.png" --pim full

check "pagerender wrote every page and the sheet" "page01.png page02.png page03.png the sheet.png" \
    "$(cd "$rows/all" && echo *.png)"
check "and printed each by its Linux path" "$rows/all/the sheet.png" "$(tail -n 1 "$work/out" 2>/dev/null)"
check "no line printed holds a Windows name or a CR" 0 "$(cat "$work/out" "$work/err" | grep -c 'Z:\\\|'$'\r')"

# The editor, started with a relative Linux path, opens that definition.
(cd "$set" && "$root/build/bin/skinedit" tide01.txt) >"$work/out" 2>&1 &
started=$!
check "skinedit, a relative path" yes \
    "$(wait_for_window "tide01.txt - Skin Editor" 40 >/dev/null && echo yes || echo "no, it said: $(head -c 300 "$work/out")")"
close_window_titled "tide01.txt - Skin Editor"
wait_for_exit "$started" 30

finish_checks
