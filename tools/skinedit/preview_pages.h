// The pages on which "Show in emulator" shows a bare definition: a whole set
// of page files (pages 01 to 20, each the head, the skin's bitmap path and a
// name), so that the skin's page links lead to pages that show it, kept in a
// folder of the editor's own under the user's temporary folder, one for each
// skin, and never in the skin's folder.
#pragma once

#include <string>

// The pages of a preview set: page links reach 01 to 19, and page 20 is the
// first that takes a numbered skin's general files.
constexpr int kPreviewPages = 20;

// The definition that page loading takes on page for a page file that
// stores the skin bitmap path bitmap, as LoadPage finds it.
std::string DefinitionFoundFor(const std::string &bitmap, int page);

// The preview folder of the skin whose definition is given (ending in a
// backslash), made when missing; empty, with why in *why, when it cannot be
// had.
std::string PreviewFolderOf(const std::string &definition, std::string *why);

// Writes the preview set of the definition and returns the page file that
// shows it: the page given (the page the editor shows) when that page loads
// the definition, else the first page of the set that does. Empty, with why
// in *why, when the set cannot be written or no page of it loads the
// definition.
std::string WritePreviewSet(const std::string &definition, int page, std::string *why);
