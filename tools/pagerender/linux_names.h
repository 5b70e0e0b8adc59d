// The names of files as a picture made under Wine shows them: the picture
// is looked at on Linux, where Wine's drive Z: is the root.
#pragma once

#include <string>

// The text with each name on drive Z: turned into its Linux path, when the
// renderer runs under Wine; as it is on Windows. A name runs up to a
// character no Windows name holds, so names with spaces stay whole.
std::string WithLinuxNames(const std::string &text);
