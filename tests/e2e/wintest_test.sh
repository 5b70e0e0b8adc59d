#!/bin/bash
# scripts/wintest, the way ctest starts a Windows test program, over a
# stand-in for scripts/winerun that plays what a program can do: each stream
# reaches where it went and only there (ctest reads the listing of the tests
# from the output alone), the exit code comes back, and only a run that ends
# failing within a second with nothing printed is started once more, saying
# so. A program that fails that way every time still fails.
#
#   tests/e2e/wintest_test.sh path/to/pelmemu.exe   (the program is not used)
set -u
. "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/scripts"
cp "$root/scripts/wintest" "$work/scripts/"
# The stand-in counts its runs; the argument after the program says what
# it plays, and "once" plays it on the first run only and passes after.
cat > "$work/scripts/winerun" <<'SH'
#!/bin/bash
[ "$1" = --desktop ] || { echo "not on the desktop: $1" >&2; exit 99; }
runs=$(( $(cat "$RUNS" 2>/dev/null || echo 0) + 1 ))
echo $runs > "$RUNS"
play=$3
if [ "${4:-}" = once ] && [ $runs -gt 1 ]; then
    echo "listing"; echo "a note" >&2; exit 0
fi
case "$play" in
    prints) echo "listing"; echo "a note" >&2; exit 3 ;;
    stays-silent) exit 5 ;;
    silent-and-slow) sleep 1.3; exit 6 ;;
    passes) echo "listing"; exit 0 ;;
esac
SH
chmod +x "$work/scripts/winerun"
export RUNS="$work/runs"

# Runs the wrapper with $@; prints "CODE RUNS STDOUT | STDERR" on one line.
outcome() {
    rm -f "$RUNS"
    "$work/scripts/wintest" "$@" >"$work/out" 2>"$work/err"
    local rc=$?
    echo "$rc $(cat "$RUNS") $(tr '\n' ' ' <"$work/out")| $(grep -v '^wintest:' "$work/err" | tr '\n' ' ')"
}

check "a passing run passes once, its output on the output" "0 1 listing | " "$(outcome program.exe passes)"
check "a failing run that printed keeps its code and runs once, each stream apart" \
    "3 1 listing | a note " "$(outcome program.exe prints)"
check "a silent early failure is started once more and takes the second run's verdict" \
    "0 2 listing | a note " "$(outcome program.exe stays-silent once)"
check "and the wrapper says so on the error stream, with the code" 1 \
    "$(grep -c "^wintest: program.exe ended with code 5 after [0-9]* ms before it printed anything; starting it once more\$" "$work/err")"
check "a silent early failure every time still fails" "5 2 | " "$(outcome program.exe stays-silent)"
check "a silent failure after a second keeps its verdict" "6 1 | " "$(outcome program.exe silent-and-slow)"

finish_checks
