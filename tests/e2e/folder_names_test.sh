#!/bin/bash
# Folders whose names are not ASCII, through every side: for each name of
# the table, a page set made there by the Linux page tool (with a locale and
# with none), which stores a name that code page 1252 cannot hold by Wine's
# short form of it, byte for byte as pagetool.exe does, and refuses a new
# such name with nothing written; the emulator started by its launcher shows
# the page's skin; skincheck and pagerender read files there and print their
# Linux paths; pagetool show prints the Linux name, and the page names and
# labels it was given in UTF-8; the editor's title names a file outside the
# code page by its long name.
#
#   tests/e2e/folder_names_test.sh path/to/pelmemu.exe
set -u
. "$(dirname "$0")/lib.sh"
exe="$1"
win=$(dirname "$exe")
samples="$win/samples"
pagetool="$root/build/tools/pagetool"
work=$(mktemp -d)
prefix=$("$root/scripts/winerun" --plain --print-prefix)

finish() {
    stop_test_programs
    rm -rf "$work"
}
trap finish EXIT

mkdir -p "$work/bin"
for name in pelmemu pagerender skincheck; do
    ln -s "$root/scripts/winlaunch" "$work/bin/$name"
done

# shows NAME PAGE COLOUR: the emulator, started by its launcher on PAGE,
# shows the page's skin, all of colour COLOUR (RRGGBB).
shows() {
    local name="$1" window
    "$work/bin/pelmemu" "$2" >"$work/out" 2>&1 &
    local started=$!
    if window=$(wait_for_window "PelmMenuII Emulator 1.17" 40); then
        check "$name" yes "$(wait_until 30 window_shows "$window" 200 200 "$3" "$work/shot.png" && echo yes ||
            echo "no, it shows $(pixel_of 200 200 "$work/shot.png")")"
    else
        check "$name" "a window" "none; it said: $(head -c 300 "$work/out")"
    fi
    close_emulator "$prefix"
    wait_for_exit "$started" 30
}

# The Linux page tool, in the locale given before its arguments.
linux_pagetool() {   # linux_pagetool LOCALE ARGUMENTS...
    local locale="$1"
    shift
    if [ "$locale" = none ]; then
        env -u LANG -u LC_ALL -u LC_CTYPE -u LANGUAGE "$pagetool" "$@"
    else
        env LANG="$locale" LC_ALL="$locale" "$pagetool" "$@"
    fi
}

unset DISPLAY
start_xvfb
"$root/scripts/winerun" --prepare || exit 1

#     folder                 code page 1252 holds it   skin colour
rows=("Skins for you         yes                       0A78C8"
      "Skins für dich        yes                       C8780A"
      "Łódź skórki           no                        28A050"
      "日本                  no                        A03C78"
      "für Łódź              no                        5050B4")
locales=(C.UTF-8 none)
n=0
for row in "${rows[@]}"; do
    folder=$(sed 's/  .*//' <<<"$row")
    holds=$(awk '{print $(NF - 1)}' <<<"$row")
    colour=$(awk '{print $NF}' <<<"$row")
    locale=${locales[$((n % 2))]}
    n=$((n + 1))
    here="$work/$folder"
    mkdir -p "$here"
    convert -size 240x294 "xc:#$colour" -type TrueColor "BMP3:$here/skin.bmp"
    cp "$samples/tide01.txt" "$here/skin.txt"
    printf 'bad\r\n' > "$here/bad skin.txt"

    linux_pagetool "$locale" create "$here/set" "$here/skin.bmp" >"$work/out" 2>"$work/err"
    check "$folder: the Linux page tool ($locale) makes the set" "0 " "$? $(cat "$work/err")"
    if [ "$holds" = no ]; then
        "$root/scripts/winerun" --plain "$win/pagetool.exe" create "$(windows_path "$here/by windows")" \
            "$(windows_path "$here/skin.bmp")" >"$work/out" 2>"$work/err"
        check "$folder: pagetool.exe makes a set" 0 "$?"
        check "$folder: and stores what the Linux page tool stores" yes \
            "$(cmp -s "$here/set/page01.pmd" "$here/by windows/page01.pmd" && echo yes || echo no)"
    fi
    linux_pagetool "$locale" create "$here/nowy Łuk" "$here/skin.bmp" >"$work/out" 2>"$work/err"
    check "$folder: a new name outside the code page is refused" "2 nothing made" \
        "$? $([ -e "$here/nowy Łuk" ] && echo "a folder made" || echo "nothing made")"
    check "$folder: with its character named" 1 "$(grep -c 'U+0141 (Ł)' "$work/err")"
    linux_pagetool "$locale" name "$here/set/page01.pmd" "Spiele für €" >"$work/out" 2>"$work/err"
    check "$folder: the Linux page tool ($locale) names the page in UTF-8" "0 " "$? $(cat "$work/err")"
    linux_pagetool "$locale" assign "$here/set/page01.pmd" 2 --file "$here/skin.txt" --label "Öl €" \
        >"$work/out" 2>"$work/err"
    check "$folder: and labels an item with the file's Linux path" "0 " "$? $(cat "$work/err")"
    before=$(md5sum < "$here/set/page01.pmd")
    linux_pagetool "$locale" name "$here/set/page01.pmd" "Łuk" >"$work/out" 2>"$work/err"
    check "$folder: a page name outside the code page is refused, with nothing written" "2 1 $before" \
        "$? $(grep -c 'U+0141 (Ł)' "$work/err") $(md5sum < "$here/set/page01.pmd")"
    linux_pagetool "$locale" show "$here/set/page01.pmd" --json >"$work/out" 2>"$work/err"
    check "$folder: show --json names the skin and the item by their Linux paths, and the texts as given" \
        "$here/skin.bmp|Spiele für €|$here/skin.txt|Öl €" \
        "$(python3 -c 'import json,sys; j = json.load(open(sys.argv[1])); i = [i for i in j["items"] if i["slot"] == 2][0]
print("|".join([j["skin"], j["name"], i["path"], i["label"]]))' "$work/out" 2>&1)"

    shows "$folder: the emulator shows the page's skin" "$here/set/page01.pmd" "$colour"

    (cd "$here" && "$work/bin/skincheck" "bad skin.txt") >"$work/out" 2>&1
    check "$folder: skincheck prints the Linux path" \
        "$here/bad skin.txt:1:1: error: field 'red' holds 'bad', not three digits; it reads as 0" \
        "$(head -n 1 "$work/out")"
    "$work/bin/pagerender" "$here/set/page01.pmd" -o "$here/shot.png" >"$work/out" 2>&1
    check "$folder: pagerender draws the page and prints its Linux path" "0 $here/shot.png" \
        "$? $(head -n 1 "$work/out")"
    check "$folder: the picture is there" yes "$([ -s "$here/shot.png" ] && echo yes || echo no)"
done

# A new file whose own name the code page cannot hold: the Windows program
# says so with the character named and writes nothing.
"$work/bin/pagerender" "$work/Skins für dich/set/page01.pmd" -o "$work/Skins für dich/Ł.png" >"$work/out" 2>&1
check "pagerender refuses a new name outside the code page" "2 no picture" \
    "$? $([ -e "$work/Skins für dich/Ł.png" ] && echo picture || echo "no picture")"
check "and names its character" 1 "$(grep -c 'Ł (U+0141)' "$work/out")"

# The editor opens a definition in such a folder.
"$root/build/bin/skinedit" "$work/Łódź skórki/skin.txt" >"$work/out" 2>&1 &
started=$!
check "skinedit opens a definition in Łódź skórki" yes \
    "$(wait_for_window "skin.txt - Skin Editor" 40 >/dev/null && echo yes || echo "no, it said: $(head -c 300 "$work/out")")"
close_window_titled "skin.txt - Skin Editor"
wait_for_exit "$started" 30

# A new skin there: `skinedit --new` reaches the bitmap through the
# folder's short form, and the starter definition beside it takes the
# bitmap's own name, page digits and all.
cp "$work/Łódź skórki/skin.bmp" "$work/Łódź skórki/harbour01.bmp"
"$root/build/bin/skinedit" --new "$work/Łódź skórki/harbour01.bmp" >"$work/out" 2>&1 &
started=$!
check "skinedit --new starts a skin in Łódź skórki" yes \
    "$(wait_for_window "harbour01.txt - Skin Editor" 40 >/dev/null && echo yes || echo "no, it said: $(head -c 300 "$work/out")")"
check "and its definition is named after the bitmap" "harbour01.bmp harbour01.txt skin.bmp" \
    "$(cd "$work/Łódź skórki" && ls -- *.bmp harbour01*.txt 2>/dev/null | tr '\n' ' ' | sed 's/ $//')"
close_window_titled "harbour01.txt - Skin Editor"
wait_for_exit "$started" 30

# A definition whose own name the code page cannot hold: the editor reaches
# it by its short form, and its title names it by its long name.
cp "$work/日本/skin.txt" "$work/日本/Łuk 日本.txt"
"$root/build/bin/skinedit" "$work/日本/Łuk 日本.txt" >"$work/out" 2>&1 &
started=$!
check "skinedit's title names a file outside the code page by its long name" yes \
    "$(wait_for_window "Łuk 日本.txt - Skin Editor" 40 >/dev/null && echo yes ||
        echo "no: $(xdotool search --name 'Skin Editor' getwindowname 2>/dev/null | head -n 2 | tr '\n' ' ')$(head -c 300 "$work/out")")"
close_window_titled "Łuk 日本.txt - Skin Editor"
wait_for_exit "$started" 30

# The zip unpacked into a folder that the code page cannot name: "Open
# samples.cmd" writes the sample pages by the folder's short form and the
# emulator shows page 1; pagetool.exe, typed in cmd.exe there, makes a set
# in it and refuses a new name outside the code page.
"$root/scripts/dist" "$work/pelmemu.zip" >/dev/null
unzipped="$work/Łódź skórki zip"
mkdir -p "$unzipped"
unzip -q "$work/pelmemu.zip" -d "$unzipped"
zipped="$unzipped/pelmemu"
(cd "$work" && "$root/scripts/winerun" --plain cmd /c "$(windows_path "$zipped")\\Open samples.cmd") >"$work/out" 2>&1 &
opener=$!
if window=$(wait_for_window "PelmMenuII Emulator 1.17" 60); then
    check "the zip in Łódź: Open samples.cmd shows the sample page" 0 \
        "$(navigation_row_difference "$window" "$zipped/samples/tide01.bmp" "$work")"
else
    check "the zip in Łódź: Open samples.cmd shows the sample page" "a window" "none; it said: $(head -c 300 "$work/out")"
fi
close_emulator "$prefix"
wait_for_exit "$opener" 30
skin=$(dd if="$zipped/samples/page01.pmd" bs=1 skip=4 count=260 2>/dev/null | tr -d '\0')
check "page 1 names its skin in the code page, where it is" "yes $zipped/samples/tide00.bmp" \
    "$(LC_ALL=C grep -q '[^ -~]' <<<"$skin" && echo no || echo yes) $(linux_pagetool C.UTF-8 show "$zipped/samples/page01.pmd" --json |
        python3 -c 'import json,sys; print(json.load(sys.stdin)["skin"])' 2>&1)"

in_zip() {   # in_zip LINE: Windows command line LINE in cmd.exe from the unpacked folder
    printf '@echo off\r\n%s\r\n' "$1" > "$zipped/pelm-line.cmd"
    (cd "$zipped" && "$root/scripts/winerun" --plain cmd /c pelm-line.cmd) >"$work/out" 2>&1
}
in_zip 'pagetool.exe create "my set" samples\tide01.bmp'
check "the zip in Łódź: pagetool.exe create ends with 0" 0 "$?"
check "and makes the set there" yes "$([ -e "$zipped/my set/page01.pmd" ] && echo yes || echo no)"
check "and writes no look-alike folder" "" "$(ls "$unzipped" | grep -v '^pelmemu$')"
(cd "$zipped" && "$root/scripts/winerun" --plain "$zipped/pagetool.exe" create "nowy Łuk" 'samples\tide01.bmp') \
    >"$work/out" 2>&1
check "the zip in Łódź: pagetool.exe refuses a new name outside the code page" "2 nothing made" \
    "$? $([ -e "$zipped/nowy Łuk" ] && echo "a folder made" || echo "nothing made")"
check "and names its character" 1 "$(grep -c 'Ł (U+0141)' "$work/out")"

finish_checks
