// Page loading: the page file named by pagePath becomes the page on the
// screen, with its skin definition and bitmap found by the skin file search
// and its item records read once the skin is in place.
#pragma once

// Loads the page at pagePath for currentPage.
void LoadPage();

// Rewrites path (a kPathSize buffer naming a skin bitmap or definition) in
// place to the file to use: for a numbered skin the current page's own file,
// then its "00" file; for a single skin the file itself when it exists;
// otherwise the default skin "default00" in the program's folder.
void ResolveSkinFile(char *path);
