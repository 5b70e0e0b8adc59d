// What the saving loop writes as version v of run r: every text carries both
// numbers, so each version's bytes differ from every other's and the checker
// can make them again from the numbers it reads back. Only the texts live
// here; the checker lays out the file bytes on its own.
#pragma once

#include <cstdio>
#include <string>

// The file that the loop program leaves in the temporary folder whenever it
// is started other than as the saving loop.
constexpr char kTripWireMarker[] = "pelm-tripwire.ran";

constexpr int kVersionSharedEntries = 10;

// Items 1 to 7, so that the page file grows and shrinks between versions.
inline int VersionItemCount(int version)
{
    return 1 + version % 7;
}

inline std::string VersionText(const char *format, int run, int version, int index = 0)
{
    char text[260];
    snprintf(text, sizeof text, format, run, version, index);
    return text;
}

inline std::string VersionSkin(int run, int version)
{
    return VersionText("C:\\skins\\r%03d-v%06d\\skin%02d.bmp", run, version);
}

inline std::string VersionPageName(int run, int version)
{
    return VersionText("r%03d v%06d", run, version);
}

inline int VersionItemKind(int version, int item)
{
    return 1 + (version + item) % 2;
}

inline std::string VersionItemPath(int run, int version, int item)
{
    return VersionText("C:\\items\\r%03d\\v%06d\\item%02d.exe", run, version, item);
}

inline std::string VersionItemLabel(int run, int version, int item)
{
    return VersionText("r%03d v%06d i%02d", run, version, item);
}

inline std::string VersionSharedPath(int run, int version, int entry)
{
    return VersionText("\\\\share\\r%03d\\v%06d\\entry%d.exe", run, version, entry);
}

inline std::string VersionSharedLabel(int run, int version, int entry)
{
    return VersionText("s r%03d v%06d %d", run, version, entry);
}
