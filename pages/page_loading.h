// Page loading: the page file named by pagePath becomes the page on the
// screen, with its skin definition and bitmap found by the skin file search
// and its item records read once the skin is in place.
#pragma once

#include <cstdint>

// Loads the page at pagePath for currentPage.
void LoadPage();

// Rewrites path (a kPathSize buffer naming a skin bitmap or definition) in
// place to the file to use: for a numbered skin the current page's own file,
// then its "00" file; for a single skin the file itself when it exists;
// otherwise the default skin "default00" in the program's folder.
void ResolveSkinFile(char *path);

// ResolveSkinFile for the page numbered page instead of currentPage.
void ResolveSkinFileForPage(char *path, int16_t page);

// The skin definition that loading the page file at pageFile for the page
// numbered page reads, found as LoadPage finds it, into definition (a
// kPathSize buffer). No record of the page model changes. False when the
// page file cannot be opened.
bool SkinDefinitionOfPage(const char *pageFile, int16_t page, char *definition);
