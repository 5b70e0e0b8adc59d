// The short display form of a path: its last component, cut to 29
// characters, optionally without its extension.
#pragma once

constexpr int kBaseNameSize = 30;

// Writes into output (at least kBaseNameSize bytes) the part of source after
// its last backslash, at most 29 characters; with stripExtension 1 the name
// ends at its last dot among those characters.
void ExtractBaseName(const char *source, char *output, int stripExtension);
