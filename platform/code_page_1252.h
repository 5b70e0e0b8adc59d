// Text in Windows code page 1252, the code page of the Wine prefixes the
// Linux tools work with, and its UTF-8 form, which Linux file names have.
// Page files that the emulator writes under Wine hold their paths in that
// code page, so the Linux side reads and writes them through this, byte for
// byte as Wine converts them.
#pragma once

#include <cstddef>
#include <string>

// The UTF-8 of length bytes of code-page text, into out (size bytes, with
// its zero byte). False when it would not fit; out is then empty.
bool Utf8OfCodePageText(const char *text, size_t length, char *out, size_t size);

// The code-page bytes of UTF-8 text, into *text. False when a character has
// none, or the text is no UTF-8; *lacking then names the first such
// character ("U+0141 (Ł)", or the byte that is no UTF-8).
bool CodePageTextOfUtf8(const std::string &utf8, std::string *text, std::string *lacking);

// The code point of the UTF-8 sequence that starts at utf8[at], and in
// *count how many bytes it takes; *count is 0 where none starts there (a
// stray, overlong or cut-short sequence).
unsigned ReadUtf8(const std::string &utf8, size_t at, size_t *count);
