#!/bin/bash
# make install into a prefix of the test's own (with a space in its path and
# files of other programs in it): a file of another program in the way stops
# the install before it writes anything; the sample pages name the installed
# skin; the desktop entry starts the installed launcher; page files are of
# the type the emulator opens, and the icon comes in every size the menus
# take. The installed skin checker and page tool are Linux programs that make
# no Wine prefix. The installed launcher, from another folder
# with a relative path and with a Wine prefix of its own made on first use,
# shows the sample page as the staged sample set does. make uninstall then
# leaves the prefix exactly as it was and says what of the user's stays, and
# a staged install (DESTDIR) lands under the stage.
#
#   tests/e2e/install_test.sh path/to/pelmemu.exe
set -u
. "$(dirname "$0")/lib.sh"
exe="$1"
samples="$(dirname "$exe")/samples"
work=$(mktemp -d)
prefix="$work/my prefix"
data="$work/data"

disk="$work/disk"
finish() {
    WINEPREFIX="$data/pelmemu/wine" wineserver -k >/dev/null 2>&1
    stop_xvfb
    mountpoint -q "$disk" && umount "$disk"
    rm -rf "$work"
}
trap finish EXIT

field_of() {   # field_of FILE OFFSET COUNT: the text in a stored field
    dd if="$1" bs=1 skip="$2" count="$3" 2>/dev/null | tr -d '\0'
}

# Every path under the prefix with its kind and, for a file, its content.
state_of() {
    (cd "$1" && find . -mindepth 1 -printf '%y %p\n' | sort | while read -r kind path; do
        if [ "$kind" = f ]; then echo "$kind $path $(md5sum < "$path" | cut -c1-32)"; else echo "$kind $path"; fi
    done)
}

install_into() {   # install_into PREFIX [make variables...]
    local into="$1"
    shift
    make --no-print-directory -s -C "$root" install PREFIX="$into" "$@" >"$work/make.out" 2>&1
}

# Other programs' files: a tool, a menu entry and a file type with its
# database, which the install must leave as they are.
mkdir -p "$prefix/bin" "$prefix/share/applications" "$prefix/share/mime/packages"
printf '#!/bin/sh\n' > "$prefix/bin/other-tool"
printf '[Desktop Entry]\nType=Application\nName=Other\nExec=other-tool\n' > "$prefix/share/applications/other.desktop"
cat > "$prefix/share/mime/packages/other.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="application/x-other"><comment>Other</comment><glob pattern="*.other"/></mime-type>
</mime-info>
XML
command -v update-mime-database >/dev/null && update-mime-database "$prefix/share/mime" >/dev/null 2>&1
before=$(state_of "$prefix")

printf '#!/bin/sh\n' > "$prefix/bin/pagerender"
install_into "$prefix"
check "a file in the way stops the install" yes "$([ $? -ne 0 ] && echo yes || echo no)"
check "and is named" yes "$(grep -q "  $prefix/bin/pagerender\$" "$work/make.out" && echo yes || echo no)"
rm "$prefix/bin/pagerender"
check "nothing was written" "$before" "$(state_of "$prefix")"

install_into "$prefix"
check "make install ends with 0" 0 "$?"
install_into "$prefix"
check "an install over the earlier one ends with 0" 0 "$?"

installed="$prefix/share/pelmemu/samples"
check "page 1 names the installed skin" "$(windows_path "$installed")\\tide00.bmp" "$(field_of "$installed/page01.pmd" 4 260)"
check "the desktop entry starts the installed launcher" "Exec=\"$prefix/bin/pelmemu\" %f" \
    "$(grep '^Exec=' "$prefix/share/applications/pelmemu.desktop")"
check "and opens page files" "MimeType=application/x-pelmemu-page;" \
    "$(grep '^MimeType=' "$prefix/share/applications/pelmemu.desktop")"
if command -v desktop-file-validate >/dev/null; then
    check "the desktop entry is valid" "" "$(desktop-file-validate "$prefix/share/applications/pelmemu.desktop" 2>&1)"
fi
for size in 16 32 48 64 128 256; do
    check "the icon at $size pixels is a PNG of that size" "PNG ${size}x$size" \
        "$(identify -format '%m %wx%h' "$prefix/share/icons/hicolor/${size}x$size/apps/pelmemu.png" 2>&1)"
done

# The page file type as the desktop sees it, with the prefix's databases
# first: every page file the emulator or the page tool writes, whatever its
# content, and the emulator as the program that opens them.
desktop_env() { env XDG_DATA_HOME="$prefix/share" XDG_DATA_DIRS="$prefix/share:/usr/local/share:/usr/share" "$@"; }
type_of() { desktop_env gio info -a standard::content-type "$1" | sed -n 's/.*content-type: //p'; }
if command -v gio >/dev/null && command -v xdg-mime >/dev/null; then
    mkdir -p "$work/pages"
    : > "$work/pages/page02.pmd"
    : > "$work/pages/empty.nothing-claims-this"
    head -c 264 "$installed/page01.pmd" > "$work/pages/page03.pmd"
    for page in "$installed/page01.pmd" "$installed/page00.pmd" "$work/pages/page03.pmd"; do
        check "gio types $(basename "$page") ($(stat -c %s "$page") bytes) as a page file" \
            application/x-pelmemu-page "$(type_of "$page")"
        check "and so does xdg-mime on a GNOME desktop" application/x-pelmemu-page \
            "$(XDG_CURRENT_DESKTOP=GNOME desktop_env xdg-mime query filetype "$page" 2>&1)"
    done
    # GLib types every empty file by its emptiness before it asks any file
    # type (text/plain, application/x-zerosize from GLib 2.75.1): the glob
    # is what the desktops that go by the name see (KDE's).
    check "gio types an empty page file as it types every empty file" \
        "$(type_of "$work/pages/empty.nothing-claims-this")" "$(type_of "$work/pages/page02.pmd")"
    check "which is text: the limit the README names" yes \
        "$(case "$(type_of "$work/pages/page02.pmd")" in text/plain | application/x-zerosize) echo yes ;; *) echo no ;; esac)"
    check "the page file type claims *.pmd above every other type" application/x-pelmemu-page \
        "$(cat "$prefix/share/mime/globs2" /usr/local/share/mime/globs2 /usr/share/mime/globs2 2>/dev/null |
            awk -F: '$3 == "*.pmd"' | sort -t: -k1,1nr | head -n 1 | cut -d: -f2)"
    # (gio, not xdg-mime: xdg-mime splits the data folders at spaces.)
    check "and the emulator opens page files" pelmemu.desktop \
        "$(desktop_env gio mime application/x-pelmemu-page 2>&1 | sed -n 's/^Default application for .*: //p')"
fi

# The installed programs, started as a user would, from another folder.
mkdir -p "$work/elsewhere" "$data"
unset DISPLAY WINEPREFIX
export XDG_DATA_HOME="$data"
# The checker and the page tool are Linux programs: they run with no display
# and no Wine, and make no Wine prefix.
for tool in skincheck pagetool; do
    check "the installed $tool is a Linux program" ELF "$(head -c 4 "$prefix/bin/$tool" | tail -c 3)"
done
(cd "$work/elsewhere" && "$prefix/bin/skincheck" "../my prefix/share/pelmemu/samples/page01.pmd") >"$work/check.out" 2>&1
check "the installed skincheck checks the installed samples" "skincheck: 1 file checked, no problems" \
    "$(tail -n 1 "$work/check.out")"
(cd "$work/elsewhere" && "$prefix/bin/pagetool" show "../my prefix/share/pelmemu/samples/page01.pmd") >"$work/tool.out" 2>&1
check "the installed pagetool shows the installed sample page with its Linux paths" \
    "skin:        $installed/tide00.bmp" "$(grep '^skin:' "$work/tool.out")"
check "and neither made a Wine prefix" no "$([ -e "$data/pelmemu/wine" ] && echo yes || echo no)"
start_xvfb
check "the installed skinedit says what it does without a file" \
    "Without one: an empty editor, which File > New or File > Open, or a file dropped on its window, gives a file." \
    "$("$prefix/bin/skinedit" --help | grep '^Without one')"
(cd "$work/elsewhere" && "$prefix/bin/pagerender" --help) >/dev/null 2>&1
check "the installed pagerender runs" 0 "$?"
check "in a Wine prefix of its own, made on first use" 2 "$(cat "$data/pelmemu/wine/.ready" 2>/dev/null)"
check "with Wine's fonts linked in" yes \
    "$([ -L "$data/pelmemu/wine/drive_c/windows/Fonts/tahoma.ttf" ] && echo yes || echo no)"
check "and no crash dialog" 1 "$(grep -c '"ShowCrashDialog"=dword:00000000' "$data/pelmemu/wine/user.reg")"

(cd "$work/elsewhere" && "$prefix/bin/pelmemu" "../my prefix/share/pelmemu/samples/page01.pmd") >"$work/run.out" 2>&1 &
emulator=$!
if window=$(wait_for_window "PelmMenuII Emulator 1.17" 60); then
    check "the installed emulator shows the sample page" 0 \
        "$(navigation_row_difference "$window" "$samples/tide01.bmp" "$work")"
else
    check "the installed emulator shows the sample page" "a window" "none; it said: $(head -c 300 "$work/run.out")"
fi
close_emulator "$data/pelmemu/wine"
wait "$emulator"
check "and ends with 0" 0 "$?"

# Started without a page, the installed launcher writes the user's first
# page whole, as the bytes the emulator reads as an empty page file, and the
# emulator shows it on the default skin; the desktop types it as a page file.
firstPage="$data/pelmemu/pages/page01.pmd"
(cd "$work/elsewhere" && "$prefix/bin/pelmemu") >"$work/run.out" 2>&1 &
emulator=$!
if window=$(wait_for_window "PelmMenuII Emulator 1.17" 60); then
    defaultColour=$(pixel_of 150 237 "$prefix/lib/pelmemu/default00.bmp")
    check "the installed emulator started without a page shows the default skin" yes \
        "$(wait_until 30 window_shows "$window" 150 237 "$defaultColour" "$work/shot.png" && echo yes ||
            echo "no, it shows $(pixel_of 150 237 "$work/shot.png"), not $defaultColour")"
else
    check "the installed emulator started without a page shows the default skin" "a window" \
        "none; it said: $(head -c 300 "$work/run.out")"
fi
close_emulator "$data/pelmemu/wine"
wait "$emulator"
check "and ends with 0" 0 "$?"
check "the launcher wrote the first page: a zero head, xyz.bmp, an empty name" \
    "296 $(printf '\0\0\0\0xyz.bmp' | head -c 296 | md5sum | cut -c1-8)" \
    "$(stat -c %s "$firstPage" 2>&1) $(head -c 11 "$firstPage" | md5sum | cut -c1-8)"
check "and nothing but zeros after xyz.bmp" 0 "$(tail -c +12 "$firstPage" | tr -d '\0' | wc -c)"
if command -v gio >/dev/null && command -v xdg-mime >/dev/null; then
    check "gio types the launcher's first page as a page file" application/x-pelmemu-page "$(type_of "$firstPage")"
    check "and so does xdg-mime on a GNOME desktop" application/x-pelmemu-page \
        "$(XDG_CURRENT_DESKTOP=GNOME desktop_env xdg-mime query filetype "$firstPage" 2>&1)"
fi

make --no-print-directory -s -C "$root" uninstall PREFIX="$prefix" >"$work/make.out" 2>&1
check "make uninstall ends with 0" 0 "$?"
check "the prefix is as it was" "$before" "$(state_of "$prefix")"
check "and it says that the launchers' Wine prefix stays, and how to remove it" 1 \
    "$(grep -cF "the launchers' Wine prefix, about 700 MB; remove it with: rm -rf $(printf '%q' "$data/pelmemu/wine")" "$work/make.out")"
check "and that the user's own pages stay" 1 "$(grep -c "pages/  the emulator's first page" "$work/make.out")"

(cd "$work" && install_into /usr/local DESTDIR=stage)
check "a staged install into a DESTDIR relative to the caller's folder ends with 0" 0 "$?"
stagedKb=$(du -sk "$work/stage" | cut -f1)
check "its pages name the final folder" 'Z:\usr\local\share\pelmemu\samples\tide00.bmp' \
    "$(field_of "$work/stage/usr/local/share/pelmemu/samples/page01.pmd" 4 260)"
check "and it makes no database" no "$([ -e "$work/stage/usr/local/share/mime/mime.cache" ] && echo yes || echo no)"
(cd "$work" && make --no-print-directory -s -C "$root" uninstall PREFIX=/usr/local DESTDIR=stage >"$work/make.out" 2>&1)
check "its uninstall removes the stage it made" no "$([ -e "$work/stage" ] && echo yes || echo no)"

# Characters that the programs under Wine cannot see in a folder's name.
for c in '"' '*' '?' '<' '>' '|'; do
    install_into "$work/bad${c}prefix"
    status=$?
    check "a PREFIX holding $c is refused" yes "$([ $status -ne 0 ] && echo yes || echo no)"
    check "and the character named" 1 "$(grep -cF "holds '$c'" "$work/make.out")"
    check "with nothing written" no "$([ -e "$work/bad${c}prefix" ] && echo yes || echo no)"
done

# A killed install: a stand-in for install(1) kills the script as it is about
# to write the default skin. The manifest it leaves is what uninstall and the
# next install go by.
killed="$work/killed/usr"
mkdir -p "$work/shim"
cat > "$work/shim/install" <<SH
#!/bin/sh
case "\$*" in *default00.bmp*) kill -KILL "\$PPID"; exit 1 ;; esac
exec $(command -v install) "\$@"
SH
chmod +x "$work/shim/install"
# A killed script leaves its own temporary folder: here, under the test's.
mkdir -p "$work/tmp"
kill_install() {
    PATH="$work/shim:$PATH" TMPDIR="$work/tmp" "$root/scripts/install" --prefix "$killed" >/dev/null 2>&1
    [ -f "$killed/share/pelmemu/installed-files" ] && [ ! -e "$killed/lib/pelmemu/default00.bmp" ] && echo killed
}
check "an install killed half way leaves its manifest" killed "$(kill_install)"
make --no-print-directory -s -C "$root" uninstall PREFIX="$killed" >"$work/make.out" 2>&1
check "which make uninstall goes by" 0 "$?"
check "leaving nothing, the folders above the prefix too" no "$([ -e "$work/killed" ] && echo yes || echo no)"
(kill_install) >/dev/null 2>&1
install_into "$killed"
check "the next install completes a killed one" 0 "$?"
make --no-print-directory -s -C "$root" uninstall PREFIX="$killed" >"$work/make.out" 2>&1
check "and its uninstall ends with 0" 0 "$?"
check "leaving nothing" no "$([ -e "$work/killed" ] && echo yes || echo no)"

# A full disk: a small tmpfs filled to leave less room than the install
# needs, by steps up to nearly all of it (where the desktop's database tool
# is what finds the disk full).
mkdir -p "$disk"
if ! mount -t tmpfs -o size=$((stagedKb * 3 / 2 + 2048))k tmpfs "$disk" 2>"$work/mount.out"; then
    echo "skip the full-disk install: a tmpfs cannot be mounted here ($(head -c 200 "$work/mount.out"))"
    finish_checks
    exit
fi
free_kb() { df -k --output=avail "$disk" | tail -n 1 | tr -d ' '; }
onDisk="$disk/usr/local"
printf 'kept\n' > "$disk/other"
empty=$(free_kb)
"$root/scripts/install" --prefix "$onDisk" >/dev/null 2>&1
check "an install on the disk with room ends with 0" 0 "$?"
needed=$((empty - $(free_kb)))
"$root/scripts/install" --uninstall --prefix "$onDisk" >/dev/null 2>&1
before=$(state_of "$disk")
for room in 0 $((needed / 3)) $((needed * 2 / 3)) $((needed - 8)); do
    head -c $(((empty - room) * 1024)) /dev/zero > "$disk/filler" 2>/dev/null
    filled=$(state_of "$disk")
    "$root/scripts/install" --prefix "$onDisk" >"$work/full.out" 2>&1
    status=$?
    check "an install with ${room} KiB of the ${needed} it needs fails" yes \
        "$([ $status -ne 0 ] && grep -q 'No space left' "$work/full.out" && echo yes || echo no)"
    check "and takes back what it wrote, the folders above the prefix too" "$filled" "$(state_of "$disk")"
    rm -f "$disk/filler"
done
install_into "$onDisk"
check "with the space freed, make install ends with 0" 0 "$?"
make --no-print-directory -s -C "$root" uninstall PREFIX="$onDisk" >"$work/make.out" 2>&1
check "and make uninstall too" 0 "$?"
check "leaving what was there before, and no more" "$before" "$(state_of "$disk")"

finish_checks
