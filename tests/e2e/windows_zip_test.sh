#!/bin/bash
# The zip for Windows users, unpacked into a folder with a space in its
# name: its README is the Windows one (CR LF, none of the Linux tools named,
# every picture it names packed), "Open samples.cmd" started from another
# folder writes the sample pages for where they lie and shows page 1, and
# every command the README prints (its lines indented by four spaces) works
# in cmd.exe from the unpacked folder under Wine: the emulator's show the
# sample page, the tools end with 0 and write what they name.
#
#   tests/e2e/windows_zip_test.sh path/to/pelmemu.exe
set -u
. "$(dirname "$0")/lib.sh"
exe="$1"
work=$(mktemp -d)
folder="$work/my programs/pelmemu"
prefix=$("$root/scripts/winerun" --plain --print-prefix)
readme="$folder/README.txt"

finish() {
    stop_test_programs
    rm -rf "$work"
}
trap finish EXIT

field_of() {   # field_of FILE OFFSET COUNT: the text in a stored field
    dd if="$1" bs=1 skip="$2" count="$3" 2>/dev/null | tr -d '\0'
}

"$root/scripts/dist" "$work/pelmemu.zip" >/dev/null
check "make dist packs the zip" 0 "$?"
mkdir -p "$work/my programs"
unzip -q "$work/pelmemu.zip" -d "$work/my programs"

check "the developer README stays out" no "$([ -e "$folder/README.md" ] && echo yes || echo no)"
check "every line of the README ends in CR LF" 0 "$(grep -vc $'\r$' "$readme")"
check "it names neither make, apt nor Wine" 0 "$(grep -ciwE 'make|apt|apt-get|wine' "$readme")"
pictures=$(grep -o 'docs\\[a-z]*\.png' "$readme" | sort -u)
guide="$folder/docs/skin-format.md"
check "the skin guide links no file that is not in the zip" 0 "$(grep -c 'page-set-example' "$guide")"
check "and speaks of no make, build folder or Linux-only section" 0 \
    "$(grep -cE '`make[` ]|build/|definition on Linux|<!--|^-->' "$guide")"
check "it names the pictures" 4 "$(wc -l <<<"$pictures")"
for picture in $pictures; do
    check "$picture is packed" yes "$([ -f "$folder/${picture//\\//}" ] && echo yes || echo no)"
done
for tool in skincheck.exe pagerender.exe pagetool.exe skinedit.exe; do
    check "it tells of $tool" yes "$(grep -q "^    $tool " "$readme" && echo yes || echo no)"
done

unset DISPLAY
start_xvfb
"$root/scripts/winerun" --prepare || exit 1

# Runs Windows command line $1 (a name for it in $2) in cmd.exe from the
# unpacked folder, through a command file as a typed line would run; the
# file goes again afterwards.
in_cmd() {
    printf '@echo off\r\n%s\r\n' "$1" > "$folder/pelm-line.cmd"
    (cd "$folder" && "$root/scripts/winerun" --plain cmd /c pelm-line.cmd) >"$work/out" 2>&1
}

# Checks that the emulator started by the last command shows page 1 of the
# sample set, and closes it.
shows_sample() {   # shows_sample NAME
    local window
    if window=$(wait_for_window "PelmMenuII Emulator 1.17" 60); then
        check "$1 shows the sample page" 0 "$(navigation_row_difference "$window" "$folder/samples/tide01.bmp" "$work")"
    else
        check "$1 shows the sample page" "a window" "none; it said: $(head -c 300 "$work/out")"
    fi
    close_emulator "$prefix"
}

# An emulator of an earlier run still ending in this prefix would take the
# page as a second start's; the check is of a first start.
wait_for_program_gone "$prefix" pelmemu.exe 30 ||
    echo "note an emulator was still running in the prefix: $(program_pids_in_prefix "$prefix" pelmemu.exe)"
open_samples_from_elsewhere() {
    (cd "$work" && "$root/scripts/winerun" --plain cmd /c "$(windows_path "$folder")\\Open samples.cmd") >"$work/out" 2>&1 &
    opener=$!
}
open_samples_from_elsewhere
# In a whole test run the first start has now and then shown no window at
# all, though the pages were written; it has not been seen alone. It is
# said, and the start made once more, so that a start that never shows
# still fails.
if ! wait_for_window "PelmMenuII Emulator 1.17" 40 >/dev/null; then
    echo "note the first start showed no window in 40 s (emulators in the prefix: $(program_pids_in_prefix "$prefix" pelmemu.exe); it said: $(head -c 300 "$work/out")); started once more"
    wait_for_exit "$opener" 10 >/dev/null
    open_samples_from_elsewhere
fi
shows_sample '"Open samples.cmd" from another folder'
wait_for_exit "$opener" 30
check "it ends with 0" 0 "$?"
check "page 1 names the skin where the zip was unpacked" "$(windows_path "$folder")\\samples\\tide00.bmp" \
    "$(field_of "$folder/samples/page01.pmd" 4 260)"

commands=$(sed -n 's/\r$//; s/^    //p' "$readme")
check "the README prints its commands" yes "$([ "$(wc -l <<<"$commands")" -ge 5 ] && echo yes || echo no)"
while IFS= read -r command; do
    case "$command" in
        *pelmemu.exe* | *.cmd*)
            in_cmd "$command" &
            started=$!
            shows_sample "$command"
            wait_for_exit "$started" 30 ;;
        *"skinedit.exe --find"*)
            # No window: the shapes, one rectangle a line.
            in_cmd "$command"
            check "$command ends with 0" 0 "$?"
            check "$command prints rectangles, one a line" yes \
                "$(tr -d '\r' < "$work/out" | grep -qE '^[0-9]+,[0-9]+,[0-9]+,[0-9]+$' \
                   && ! tr -d '\r' < "$work/out" | grep -qvE '^[0-9]+,[0-9]+,[0-9]+,[0-9]+$' && echo yes || echo no)" ;;
        *skinedit.exe*)
            in_cmd "$command" &
            started=$!
            opened=$(wait_for_window "tide01.txt - Skin Editor" 60)
            check "$command opens the definition in the editor" yes "$([ -n "$opened" ] && echo yes || echo no)"
            close_window_titled "tide01.txt - Skin Editor"
            wait_for_exit "$started" 30 ;;
        *)
            in_cmd "$command"
            check "$command ends with 0" 0 "$?"
            # The pictures it names: quoted, or a word.
            while IFS= read -r written; do
                check "$command writes $written" yes "$([ -s "$folder/$written" ] && echo yes || echo no)"
            done < <(grep -oE '"[^"]*\.png"|[^ "]+\.png' <<<"$command" | tr -d '"') ;;
    esac
done <<<"$commands"

finish_checks
