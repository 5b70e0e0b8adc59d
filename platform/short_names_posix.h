// Wine's short names of Linux files. Wine gives every long name a short
// form of its own, made from the name alone, and a Windows program under
// Wine stores that form for a name outside the code page. The Linux side
// finds the file it names by making the same form of each entry of its
// folder.
#pragma once

#include <cstddef>

// Wine's short form of the UTF-8 file name name, into shortName (at least
// 13 bytes): up to four characters of the name, tildes, three characters of
// a hash of the whole name, and up to three characters of its extension.
void WineShortNameOf(const char *name, char *shortName);

// True when Wine keeps the UTF-8 file name name as its own short form: an
// 8.3 name of ASCII characters that a short name may hold.
bool IsWineShortName(const char *name);

// Replaces, in the Linux path path (size bytes), each folder entry that is
// not there but is the short form of an entry of its folder by that entry's
// name. False when the path would not fit; path is then unchanged.
bool WithLongNames(char *path, size_t size);
