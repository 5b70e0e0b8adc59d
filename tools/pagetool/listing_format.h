// A listing as people read it (a table with its problems below it in the
// compiler's form, control characters escaped) and as scripts read it (JSON).
#pragma once

#include <string>

#include "tools/pagetool/listing.h"

std::string ListingTable(const Listing &listing);

// One JSON object. Texts are the stored bytes with JSON's escapes: \" and
// \\, and a control character or a byte above 126 as \u00XX of its own value.
std::string ListingJson(const Listing &listing);

// "none", "file", "directory", or "kind N" for a value that is none of them.
std::string KindWord(int16_t kind);
