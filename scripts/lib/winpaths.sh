# Shell functions that carry paths between Linux and the Windows programs
# under Wine, where drive Z: is the Linux root: Linux paths into the Windows
# names the programs are given, and the Z: names the programs print back into
# Linux paths. Sourced by the launchers and by the scripts that run the
# emulator.

# True when $1 is already a Windows path: a drive letter and a separator, or
# a network name.
is_windows_path() {
    case "$1" in
        [A-Za-z]:\\* | [A-Za-z]:/* | \\\\*) return 0 ;;
    esac
    return 1
}

# The full Linux path of path $1, taken from folder $2 when relative: `.` and
# `..` are taken out, symbolic links stay as they are, a trailing slash stays.
absolute_path() {
    local path="$1" from="$2" full
    case "$path" in
        /*) full="$path" ;;
        *) full="$from/$path" ;;
    esac
    full=$(realpath -m -s -- "$full") || return 1
    case "$path" in
        */) [ "$full" = / ] || full="$full/" ;;
    esac
    printf '%s' "$full"
}

# Prints the name a Windows program under Wine knows path $1 by: a Windows
# path stays as it is, a Linux one (relative ones taken from folder $2)
# becomes its full name on drive Z. Fails for a Linux path that Windows
# cannot name: one with a backslash in it.
windows_path_of() {
    if is_windows_path "$1"; then
        printf '%s' "$1"
        return 0
    fi
    local full
    full=$(absolute_path "$1" "$2") || return 1
    case "$full" in
        *\\*) return 1 ;;
    esac
    printf 'Z:%s' "$full" | tr '/' '\\'
}

# What a Windows program prints, with each name on drive Z turned into the
# Linux path (every backslash of it a slash) and CR LF line ends into LF. A
# Windows name runs up to a character that no Windows name holds
# (: * ? " < > |) or the line's end, so names with spaces come through whole
# and "FILE:LINE:COLUMN:" and "FILE(LINE,COLUMN):" keep their places.
#
# The filter reads the program's two streams from the fifos in folder $1
# (out, err) and writes each to its own side, line by line as they come. It
# stops once the file $1/done appears (or its caller is gone) and nothing is
# left to read: Wine's own background processes inherit the program's output
# and hold it open for seconds after the program has ended, so an end of
# file would come late.
read -r -d '' linuxPathsFilter <<'PERL'
use strict;
use IO::Select;
my ($folder) = @ARGV;
my $parent = getppid();
open(my $out, '<', "$folder/out") or die "$!";
open(my $err, '<', "$folder/err") or die "$!";
my %to = (fileno($out) => \*STDOUT, fileno($err) => \*STDERR);
my %partial = (fileno($out) => '', fileno($err) => '');
$_->autoflush(1) for \*STDOUT, \*STDERR;
sub linux { my ($line) = @_;
    $line =~ s/\r(?=\n|$)//;
    $line =~ s{(?<![A-Za-z0-9])[Zz]:\\([^:*?"<>|\r\n]*)}{"/" . ($1 =~ tr|\\|/|r)}ge;
    return $line; }
sub emit { my ($fd, $all) = @_;
    while ($partial{$fd} =~ s/^([^\n]*\n)//) { print {$to{$fd}} linux($1); }
    if ($all && length $partial{$fd}) { print {$to{$fd}} linux($partial{$fd}); $partial{$fd} = ''; } }
my $streams = IO::Select->new($out, $err);
while ($streams->count) {
    my @ready = $streams->can_read(0.1);
    for my $fh (@ready) {
        my $n = sysread($fh, my $chunk, 65536);
        if ($n) { $partial{fileno $fh} .= $chunk; emit(fileno $fh, 0); }
        else { emit(fileno $fh, 1); $streams->remove($fh); }
    }
    last if !@ready && (-e "$folder/done" || getppid() != $parent);
}
emit($_, 1) for keys %partial;
PERL

# Runs a command with its output through the filter above and passes its
# exit code back. The command keeps the terminal's input, and a signal to
# this shell (Ctrl-C too) ends it, as run_owned of display.sh does, which the
# caller sources.
run_with_linux_paths() {
    local fifos rc
    fifos=$(mktemp -d "${TMPDIR:-/tmp}/pelmemu-paths.XXXXXX") || return 1
    mkfifo "$fifos/out" "$fifos/err" || return 1
    perl -e "$linuxPathsFilter" "$fifos" &
    local filter=$!
    local quoted
    quoted=$(printf '%q' "$fifos")
    trap "touch $quoted/done; wait $filter; rm -rf $quoted" EXIT
    # In a subshell of its own, so that what it traps stays its own.
    run_owned "$@" >"$fifos/out" 2>"$fifos/err"
    rc=$?
    touch "$fifos/done"
    wait "$filter"
    trap - EXIT
    rm -rf "$fifos"
    return $rc
}
