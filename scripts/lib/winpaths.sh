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
# The programs print names in the prefix's code page (1252, see
# wine_environment), and a name outside it by its short form; the Linux path
# is the long name in UTF-8, as the user typed it. A name that is valid UTF-8
# already (a program's message about a name it could not take) stays as it
# is. A short form is matched to the folder's entry whose short form Wine
# makes the same, by Wine's own rule: four characters of the name, a hash
# of the whole name and three characters of its extension.
#
# The filter reads the program's two streams from the fifos in folder $1
# (out, err) and writes each to its own side, line by line as they come. It
# stops once the file $1/done appears (or its caller is gone) and nothing is
# left to read: Wine's own background processes inherit the program's output
# and hold it open for seconds after the program has ended, so an end of
# file would come late.
read -r -d '' linuxPathsFilter <<'PERL'
use strict;
use Encode;
use IO::Select;
my ($folder) = @ARGV;
my $parent = getppid();
open(my $out, '<', "$folder/out") or die "$!";
open(my $err, '<', "$folder/err") or die "$!";
my %to = (fileno($out) => \*STDOUT, fileno($err) => \*STDERR);
my %partial = (fileno($out) => '', fileno($err) => '');
$_->autoflush(1) for \*STDOUT, \*STDERR;
sub stored_text { my ($bytes) = @_;
    if ($bytes =~ /[\x80-\xff]/) {
        my $utf8 = eval { Encode::decode('UTF-8', $bytes, Encode::FB_CROAK) };
        return $utf8 if defined $utf8;
    }
    return Encode::decode('cp1252', $bytes); }
sub short_name { my ($name) = @_;
    my @u = unpack('v*', Encode::encode('UTF-16LE', $name));
    return '' unless @u;
    my @l = map { ($_ >= 0xD800 && $_ <= 0xDFFF) ? $_ : ord(lc chr $_) } @u;
    my $hash = 0xbeef;
    for my $i (0 .. $#l - 1) { $hash = (($hash << 3) ^ ($hash >> 5) ^ $l[$i] ^ ($l[$i + 1] << 8)) & 0xffff; }
    $hash = (($hash << 3) ^ ($hash >> 5) ^ $l[-1]) & 0xffff;
    my $ext; for my $i (1 .. $#u - 1) { $ext = $i if $u[$i] == 0x2E; }
    my $dos = sub { my $c = shift; ($c > 0x7f || index(qq{*?<>|"+=,;[] ~.}, chr $c) >= 0) ? '_' : uc chr $c };
    my ($short, $left, $at) = ('', 4, 0);
    for (; $left > 0; $left--, $at++) { last if $at > $#u || (defined $ext && $at == $ext); $short .= $dos->($u[$at]); }
    $short .= '~' x ($left + 1);
    my $code = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ012345';
    $short .= join '', map { substr($code, ($hash >> $_) & 31, 1) } 10, 5, 0;
    if (defined $ext) { $short .= '.'; $short .= $dos->($u[$_]) for grep { $_ <= $#u } $ext + 1 .. $ext + 3; }
    return $short; }
sub long_entry { my ($folder, $part) = @_;
    return $part if index($part, '~') < 0 || -e Encode::encode('UTF-8', "$folder/$part");
    opendir(my $dir, Encode::encode('UTF-8', $folder eq '' ? '/' : $folder)) or return $part;
    my @entries = map { Encode::decode('UTF-8', $_) } readdir $dir;
    closedir $dir;
    for my $entry (@entries) { return $entry if short_name($entry) eq uc $part; }
    return $part; }
sub linux_name { my ($stored) = @_;
    my $folder = '';
    $folder .= '/' . long_entry($folder, $_) for split /\\/, stored_text($stored), -1;
    return Encode::encode('UTF-8', $folder eq '' ? '/' : $folder); }
sub linux { my ($line) = @_;
    $line =~ s/\r(?=\n|$)//;
    $line =~ s{(?<![A-Za-z0-9])[Zz]:\\([^:*?"<>|\r\n]*)}{linux_name($1)}ge;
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
