// Texts of page files as the page tool prints them for people: a page name
// or a label may hold control characters (an escape sequence can set the
// terminal's title or clear its screen), so they are never printed raw.
#pragma once

#include <string>

// The text with each control character (bytes 1 to 31 and 127) written as
// \xHH, its value in two upper-case hexadecimal digits, and in the Linux
// build's UTF-8 each of U+0080 to U+009F as \u00HH; every other byte as it
// stands.
std::string ShownText(const std::string &text);
