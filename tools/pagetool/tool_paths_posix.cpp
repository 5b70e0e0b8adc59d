// The Linux page tool's paths. A Linux path, relative or absolute, is stored
// as Wine names it: drive Z: is the root, every folder separator a backslash.
// A path that starts with a drive letter is a Windows path already and is
// stored as it stands, with its slashes turned into backslashes. Linux names
// are UTF-8, whatever the locale; the page files hold them in the code page
// of the Wine prefix, as the emulator under Wine stores them: an existing
// name outside it by the short form Wine gives it, and a new one with a
// character outside it is refused.
#include "tools/pagetool/tool_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "pages/page_model.h"
#include "pages/text_buffer.h"
#include "platform/code_page_1252.h"
#include "platform/short_names_posix.h"

namespace {

const char kRootDrive[] = "Z:\\";

bool IsDriveLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool StartsWithDrive(const std::string &path)
{
    return path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == ':';
}

bool OnRootDrive(const std::string &path)
{
    return StartsWithDrive(path) && (path[0] == 'Z' || path[0] == 'z');
}

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

std::string WorkingFolder()
{
    std::vector<char> buffer(4096);
    return getcwd(buffer.data(), buffer.size()) ? std::string(buffer.data()) : std::string("/");
}

// The folders of an absolute path with ".", ".." and empty names taken out,
// as the system itself would walk them.
std::vector<std::string> Components(const std::string &absolute)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= absolute.size()) {
        size_t end = start;
        while (end < absolute.size() && !IsSeparator(absolute[end]))
            ++end;
        std::string part = absolute.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    return parts;
}

std::vector<std::string> LinuxComponents(const std::string &linuxPath)
{
    return Components(IsSeparator(linuxPath[0]) ? linuxPath : WorkingFolder() + "/" + linuxPath);
}

std::string UnderRootDrive(const std::string &linuxPath)
{
    std::string stored = kRootDrive;
    for (const std::string &part : LinuxComponents(linuxPath))
        stored += (stored.size() > 3 ? "\\" : "") + part;
    return stored;
}

bool IsThere(const std::string &path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

// The name a Windows program under Wine takes for a Linux path that the code
// page cannot hold: the short form, as GetShortPathName gives it, of every
// existing folder entry that the code page cannot hold, and every other part
// as it stands (a bitmap's own name among them, so that its definition is
// found beside it by that name). Empty, with lacking set, when a part that is
// not there has a character outside the code page.
std::string ShortFormUnderRootDrive(const std::string &linuxPath, std::string *lacking)
{
    std::string stored = kRootDrive, linux;
    bool there = true;
    for (const std::string &part : LinuxComponents(linuxPath)) {
        linux += "/" + part;
        there = there && IsThere(linux);
        std::string named = part, held, ignored;
        if (there && !IsWineShortName(part.c_str()) && !CodePageTextOfUtf8(part, &held, &ignored)) {
            char shortName[16];
            WineShortNameOf(part.c_str(), shortName);
            named = shortName;
        }
        std::string bytes;
        if (!CodePageTextOfUtf8(named, &bytes, lacking))
            return "";
        stored += (stored.size() > 3 ? "\\" : "") + bytes;
    }
    return stored;
}

// The stored form of a full name, in the code page; a Linux name the code
// page cannot hold by its short form. False, with why set, when there is
// none.
bool CodePageNameOf(const std::string &given, const std::string &named, std::string *full, std::string *why)
{
    std::string lacking;
    if (CodePageTextOfUtf8(named, full, &lacking))
        return true;
    if (!StartsWithDrive(given)) {
        std::string partLacking;
        *full = ShortFormUnderRootDrive(given, &partLacking);
        if (!full->empty())
            return true;
        lacking = partLacking;
    }
    *why = "the path " + named + " has " + lacking +
           ", which page files cannot hold where it is not there yet: they hold names in the Windows code page "
           "1252 of the emulator under Wine, and an existing name outside it by its short form";
    return false;
}

std::string WithBackslashes(std::string path)
{
    for (char &c : path)
        if (c == '/')
            c = '\\';
    return path;
}

// A stored name as the Linux user knows it: its UTF-8.
std::string Utf8Of(const std::string &stored)
{
    std::vector<char> utf8(stored.size() * 3 + 1);
    Utf8OfCodePageText(stored.data(), stored.size(), utf8.data(), utf8.size());
    return utf8.data();
}

// The stored path as a Linux path, for the system calls: the long names of
// the short forms a Windows program under Wine stored.
std::string HostPathOf(const std::string &stored)
{
    std::string host = Utf8Of(OnRootDrive(stored) ? stored.substr(2) : stored);
    for (char &c : host)
        if (c == '\\')
            c = '/';
    std::vector<char> named(host.begin(), host.end());
    named.resize(4096, '\0');
    if (OnRootDrive(stored) && host.size() < named.size() && WithLongNames(named.data(), named.size()))
        host = named.data();
    return host.empty() ? "/" : host;
}

} // namespace

bool StoredPathOf(const std::string &given, char *stored, std::string *why)
{
    if (given.empty()) {
        *why = "the path is empty";
        return false;
    }
    std::string named = StartsWithDrive(given) ? WithBackslashes(given) : UnderRootDrive(given);
    std::string full;
    if (!CodePageNameOf(given, named, &full, why))
        return false;
    if (!TextFits(full.c_str(), kPathSize)) {
        *why = "the path is " + std::to_string(full.size()) + " characters long as the emulator stores it (" +
               full.substr(0, 40) + "...), and a path field holds " + std::to_string(kPathSize - 1);
        return false;
    }
    CopyText(stored, kPathSize, full.c_str());
    return true;
}

std::string ShownPath(const char *stored)
{
    std::string path(stored, BoundedLength(stored, kPathSize));
    if (!OnRootDrive(path) || path.size() < 3 || path[2] != '\\')
        return Utf8Of(path);
    return HostPathOf(path);
}

std::string StoredText(const char *stored, size_t size)
{
    return Utf8Of(std::string(stored, BoundedLength(stored, size)));
}

bool StoredTextOfGiven(const std::string &what, const std::string &given, std::string *stored, std::string *why)
{
    std::string lacking;
    if (CodePageTextOfUtf8(given, stored, &lacking))
        return true;
    // A text that is no UTF-8 is not printed back.
    bool utf8 = lacking.compare(0, 9, "the byte ") != 0;
    *why = what + (utf8 ? " '" + given + "'" : "") + " has " + lacking +
           ", which page files cannot hold: they hold texts in the Windows code page 1252 of the emulator under Wine";
    return false;
}

DiskEntry DiskEntryAt(const char *stored)
{
    std::string path(stored, BoundedLength(stored, kPathSize));
    if (StartsWithDrive(path) && !OnRootDrive(path))
        return DiskElsewhere;
    struct stat status;
    if (stat(HostPathOf(path).c_str(), &status) != 0)
        return DiskMissing;
    return S_ISDIR(status.st_mode) ? DiskFolder : DiskFile;
}

bool MakeFolders(const char *stored, uint32_t *error)
{
    std::string host = HostPathOf(std::string(stored, BoundedLength(stored, kPathSize)));
    for (size_t at = 1; at <= host.size(); ++at) {
        if (at < host.size() && host[at] != '/')
            continue;
        std::string folder = host.substr(0, at);
        struct stat status;
        if (stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
            continue;
        if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
            *error = static_cast<uint32_t>(errno);
            return false;
        }
    }
    return true;
}
