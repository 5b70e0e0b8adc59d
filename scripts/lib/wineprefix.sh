# Shell functions that make and keep a Wine prefix the emulator's programs
# run well in: Wine's own fonts linked in, no crash dialog, no Mono or Gecko
# prompt. Sourced by scripts/winerun (the project's prefixes under
# build/wine) and by the launchers (an installed one keeps its prefix under
# the user's data folder).

# Raised whenever what a prefix must hold changes, so that older prefixes are
# made again instead of failing in odd ways.
prefixVersion=2

# The environment every Wine run of the programs gets; what the caller has
# set already stays.
wine_environment() {
    export WINEARCH=win64
    export WINEDEBUG="${WINEDEBUG:--all}"
    # Other Wine builds ask to install Mono and Gecko; that modal prompt would
    # hang an unattended run. Wine's menu builder would put entries for
    # Windows programs and file types into the user's desktop menus.
    export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}"
    # Wine reads its command line and the Linux file names by the character
    # set of LC_CTYPE, and takes the prefix's code page from it too. Linux
    # names are UTF-8 whatever the caller's locale (a login with none too),
    # and the Linux tools store names in code page 1252, which the C locale
    # gives: so every run has this one, and LC_ALL, which would override it,
    # is left out.
    unset LC_ALL
    export LC_CTYPE=C.UTF-8
}

# True when prefix $1 was made by this version of the rules.
prefix_is_current() {
    [ "$(cat "$1/.ready" 2>/dev/null)" = "$prefixVersion" ]
}

# Boots a new prefix in folder $1 and links Wine's fonts into it; says so on
# stderr under the name $2, since it takes a while.
prefix_boot() {
    local dir="$1" who="$2"
    echo "$who: creating a Wine prefix in $dir (once, about 20 s)" >&2
    rm -rf "$dir"
    mkdir -p "$dir"
    WINEPREFIX="$dir" env -u DISPLAY wineboot -u >/dev/null 2>&1
    WINEPREFIX="$dir" wineserver -w >/dev/null 2>&1
    # Debian's Wine never looks in its own font folder: without these links
    # Tahoma, System and Marlett all fall back to another face.
    if ! cp -sf /usr/share/wine/fonts/* "$dir/drive_c/windows/Fonts/"; then
        echo "$who: Wine's fonts are missing (package fonts-wine)" >&2
        return 1
    fi
}

# The registry settings of a prefix, as a file in it; with $2 = 1 its
# windows live on one Wine virtual desktop.
prefix_settings_file() {
    local reg="$1/settings.reg"
    cat > "$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Arial"="Liberation Sans"
"Courier New"="Liberation Mono"
"Times New Roman"="Liberation Serif"
REG
    if [ "$2" = 1 ]; then
        cat >> "$reg" <<'REG'

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="1024x768"
REG
    fi
    echo "$reg"
}

# Puts the settings into booted prefix $1 (desktop mode $2) and marks it
# current.
prefix_settle() {
    local dir="$1" reg
    reg=$(prefix_settings_file "$dir" "$2")
    WINEPREFIX="$dir" env -u DISPLAY wine regedit /S "$(WINEPREFIX="$dir" winepath -w "$reg" 2>/dev/null)" >/dev/null 2>&1
    # The desktop settings take effect only when the server starts again:
    # the one regedit started ends by itself a few seconds after it (no other
    # program runs in a prefix that is being made, under the lock), and is
    # waited for rather than ended, as every server of ours is.
    WINEPREFIX="$dir" wineserver -w >/dev/null 2>&1
    echo "$prefixVersion" > "$dir/.ready"
}

# Makes sure prefix $1 is current, making it when it is not, one maker at a
# time (lock file $3). Desktop mode $2 (0 or 1); $4 names the caller in its
# messages. With a fifth argument, a booted prefix kept there is copied
# instead of booting anew (a copy takes 2 s, booting 20 s), which pays where
# several prefixes are made.
prefix_ensure() {
    local dir="$1" desktop="$2" lock="$3" who="$4" base="${5:-}" rc=0
    mkdir -p "$(dirname "$lock")"
    exec 9>"$lock"
    flock 9
    if ! prefix_is_current "$dir"; then
        if [ -n "$base" ]; then
            if ! prefix_is_current "$base"; then
                prefix_boot "$base" "$who" && echo "$prefixVersion" > "$base/.ready" || rc=1
            fi
            if [ $rc = 0 ]; then
                rm -rf "$dir"
                cp -a "$base" "$dir"
                rm -f "$dir/.ready"
            fi
        else
            prefix_boot "$dir" "$who" || rc=1
        fi
        [ $rc = 0 ] && prefix_settle "$dir" "$desktop"
    fi
    flock -u 9
    exec 9>&-
    return $rc
}
