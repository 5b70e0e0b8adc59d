/*
 * Joins a fixed table of lines into one skin definition and respells paths between slashes and
 * backslashes. Each function returns a new string and shares no state with the others.
 */
#include "tests/host/support/tool_skin.h"

namespace {

const char *const kSkinLines[] = {
    "000,000,000", "255,255,255", "000,000,128", "001", "004,002", "160,004", "010,040,230,250",
    "000,300,200,300,220,300",
    "31,0,0,000,000,240,024,000,000",
    "00,1,1,010,030,060,080,000,320",
    "00,2,4,070,030,120,080,000,000",
    "00,2,4,130,030,180,080,000,000",
    "07,2,5,010,100,100,130,000,000",
    "04,2,0,010,250,060,290,000,000,02",
    "07,2,5,110,100,200,130,000,000",
    "00,2,4,190,030,235,080,000,000",
    "02,2,0,190,250,230,290,000,000*",
};

} // namespace

std::string ToolSkinDefinition()
{
    std::string text;
    // The line end goes in front of each line but the first, so nothing follows the closing star.
    for (const char *line : kSkinLines)
        text += (text.empty() ? "" : "\r\n") + std::string(line);
    return text;
}

std::string Slashed(std::string path)
{
    for (char &c : path)
        if (c == '\\')
            c = '/';
    return path;
}

std::string OnDriveZ(const std::string &path)
{
    std::string stored = "Z:" + path;
    for (char &c : stored)
        if (c == '/')
            c = '\\';
    return stored;
}
