// The full skin definition of the bad-input tables, whole and cut short.
#include "tests/shared/full_definition.h"

#include <cstring>

// Holds one definition as separate lines, from which the functions below build texts that stop
// after a given line or partway through the next. Each line carries its own line end except the
// last, so joining them needs no separator.
const char *const kFullLines[kFullLineCount] = {
    "010,020,030\r\n", "255,255,255\r\n", "000,000,128\r\n", "002\r\n", "000,000\r\n",
    "250,000\r\n", "000,000,000,000\r\n", "000,000,000,000,000,000\r\n",
    "31,0,0,000,000,240,024,000,000\r\n",
    "00,0,1,010,030,060,080,000,000\r\n",
    "07,0,1,070,030,120,080,000,000\r\n",
    "04,0,0,010,250,060,290,000,000,02\r\n",
    "03,0,0,070,250,120,290,000,000,\"notes.exe\"\r\n",
    "01,0,0,190,250,230,290,000,000&\r\n",
    "000,100,040,110,000,300\r\n",
    "040,100,080,110,040,300*",
};

std::string FirstLines(int count)
{
    std::string text;
    // A count above kFullLineCount gives the whole definition.
    for (int i = 0; i < count && i < kFullLineCount; ++i)
        text += kFullLines[i];
    return text;
}

std::string CutDefinition(int cut, bool inside)
{
    std::string text = FirstLines(cut);
    // Half is rounded down and counts the line end: a cut of 3 adds "00" from the five characters
    // of "002\r\n".
    if (inside && cut < kFullLineCount)
        text += std::string(kFullLines[cut]).substr(0, strlen(kFullLines[cut]) / 2);
    return text;
}
