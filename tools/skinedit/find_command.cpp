// The "--find" run of the editor, free of the platform: the bitmap is read
// and judged as the checker reads it, and its shapes come from the finder.
#include "tools/skinedit/find_command.h"

#include "tools/skincheck/file_bytes.h"
#include "tools/skincheck/skin_files.h"
#include "tools/skinedit/shape_finder.h"

namespace {

// Answers the command line without a window: IsFindCommand looks at the first argument alone, and
// RunFindCommand then checks the rest, reads the file and prints what FindShapesInBitmap proposes.
// Rectangles go to out and complaints to err, so a script can read out as plain data, while the
// exit value tells a wrong command line from a file that could not be used.
constexpr const char *kFindOption = "--find";

void PrintUsage(FILE *err)
{
    std::fprintf(err, "usage: skinedit --find SKIN.bmp\n"
                      "Prints the shapes drawn on the skin's base screen, one a line as\n"
                      "left,top,right,bottom, for the hot spots they may become.\n");
}

} // namespace

bool IsFindCommand(const std::vector<std::string> &arguments)
{
    return !arguments.empty() && arguments[0] == kFindOption;
}

FindExit RunFindCommand(const std::vector<std::string> &arguments, FILE *out, FILE *err)
{
    // A second argument that starts with a dash is refused as an option, so a bitmap named that
    // way has to be given with a folder in front.
    if (arguments.size() != 2 || arguments[1].empty() || arguments[1][0] == '-') {
        std::fprintf(err, "skinedit: --find takes one skin bitmap\n");
        PrintUsage(err);
        return FindUsage;
    }
    const std::string &path = arguments[1];
    BitmapSize size = {};
    std::string detail;
    std::string bytes;
    if (ReadBitmapSize(path, &size, &detail) != BitmapRead || !ReadFileBytes(path, bytes)) {
        std::fprintf(err, "skinedit: %s: %s\n", path.c_str(), detail.empty() ? "the file cannot be read" : detail.c_str());
        return FindUnreadable;
    }
    std::vector<ShapeRect> proposals;
    if (!FindShapesInBitmap(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size(), nullptr, 0, &proposals)) {
        std::fprintf(err, "skinedit: %s: the bitmap's pixels cannot be read\n", path.c_str());
        return FindUnreadable;
    }
    for (const ShapeRect &r : proposals)
        std::fprintf(out, "%d,%d,%d,%d\n", r.left, r.top, r.right, r.bottom);
    std::fflush(out);
    return FindDone;
}
