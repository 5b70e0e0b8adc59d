// Whether a page's name fits the screen where its skin draws it: at the
// skin's page name position, in the second font, with the font's shadow.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "pages/page_model.h"
#include "tools/skincheck/definition_reads.h"
#include "tools/skincheck/report.h"

struct PageNamePlace {
    int16_t x;                          // pageNameX; 240 or more hides the name
    int16_t y;                          // pageNameY
    FontCode code;                      // secondFontCode
};

// The problem with the name of length characters drawn at place, in words,
// or empty when it shows whole, is empty, is hidden or its font cannot be
// measured: "the page name 'Harbour' (62 x 13 pixels ...) reaches past ...".
std::string PageNameProblem(const char *name, size_t length, const PageNamePlace &place);

// Where the definition read draws the page name.
PageNamePlace PageNamePlaceOf(const DefinitionReading &reading);

// The problem of the name (up to its zero, at most 31 characters) drawn where
// the definition read puts it, told at the definition's page name line: a
// name is the page's, and that line is where the definition moves it. Nothing
// when the reader did not read that line whole.
void CheckPageNameInDefinition(const DefinitionReading &reading, const std::string &name, Report &report);
