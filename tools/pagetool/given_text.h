// Page names and labels given on the command line, made into the texts
// their fields store.
#pragma once

#include <string>

#include "tools/pagetool/tool_report.h"

// The text given for a field of size bytes (its zero byte counted), as the
// field stores it (StoredTextOfGiven), into *stored: cut to the field, with
// a warning on file that shows what it is cut to, counted in the field's
// own characters. False, with an error on file and *stored untouched, when
// the field cannot hold one of its characters. what says which text it is
// ("the label"), holder what holds it ("a label").
bool GivenFieldText(const std::string &given, size_t size, const char *what, const char *holder,
                    const std::string &file, std::string *stored, ToolReport &report);
