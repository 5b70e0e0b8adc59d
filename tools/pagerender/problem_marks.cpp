// Drawing the frames, the number boxes and the list of a page's problems.
#include "tools/pagerender/problem_marks.h"

#include <string>
#include <vector>

#include "pages/text_buffer.h"
#include "tools/pagerender/page_pictures.h"

namespace {

constexpr int kListPadding = 4;         // round the list and between a number box and its text
constexpr int kEntryGap = 2;            // between two entries

// Without smoothing, the same text gives the same pixels on every machine.
HFONT CreateListFont()
{
    LOGFONTA font = {};
    font.lfHeight = -11;
    font.lfWeight = FW_NORMAL;
    font.lfQuality = NONANTIALIASED_QUALITY;
    CopyText(font.lfFaceName, sizeof font.lfFaceName, "Tahoma");
    return CreateFontIndirectA(&font);
}

COLORREF SeverityColour(Severity severity)
{
    switch (severity) {
    case SeverityError:   return kErrorColour;
    case SeverityWarning: return kWarningColour;
    default:              return kNoteColour;
    }
}

// Dark text on the light orange, white text on red and blue.
COLORREF NumberColour(Severity severity)
{
    return severity == SeverityWarning ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

void FillArea(HDC dc, const RECT &area, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

// A ring width pixels wide just inside r.
void DrawRing(HDC dc, const RECT &r, int width, COLORREF colour)
{
    FillArea(dc, RECT{r.left, r.top, r.right, r.top + width}, colour);
    FillArea(dc, RECT{r.left, r.bottom - width, r.right, r.bottom}, colour);
    FillArea(dc, RECT{r.left, r.top, r.left + width, r.bottom}, colour);
    FillArea(dc, RECT{r.right - width, r.top, r.right, r.bottom}, colour);
}

SIZE TextSize(HDC dc, const std::string &text)
{
    SIZE size = {0, 0};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

// The numbers on a box of the severity's colour with its top-left at (x, y);
// returns the box's width.
int DrawNumberBox(HDC dc, int x, int y, const std::string &numbers, Severity severity)
{
    SIZE size = TextSize(dc, numbers);
    FillArea(dc, RECT{x, y, x + size.cx + 4, y + size.cy}, SeverityColour(severity));
    SetTextColor(dc, NumberColour(severity));
    TextOutA(dc, x + 2, y, numbers.c_str(), static_cast<int>(numbers.size()));
    return size.cx + 4;
}

// The part of the hot spot that lies on the screen; empty when none does.
RECT OnScreen(const RECT &spot)
{
    RECT screen = {0, 0, kScreenWidth, kScreenHeight};
    RECT cut = {};
    if (!IntersectRect(&cut, &spot, &screen))
        SetRectEmpty(&cut);
    return cut;
}

void FrameSpot(HDC dc, const RECT &spot, Severity worst, const std::string &numbers)
{
    RECT cut = OnScreen(spot);
    if (IsRectEmpty(&cut))
        return;
    DrawRing(dc, cut, kFrameWidth, SeverityColour(worst));
    RECT inner = cut;
    InflateRect(&inner, -kFrameWidth, -kFrameWidth);
    if (!IsRectEmpty(&inner))
        DrawRing(dc, inner, 1, kFrameLineColour);
    DrawNumberBox(dc, cut.left + kFrameWidth + 1, cut.top + kFrameWidth + 1, numbers, worst);
}

// A word too wide for a line of its own, character by character after what
// the last line holds.
void AppendBroken(HDC dc, const std::string &word, int width, std::vector<std::string> &lines)
{
    if (!lines.back().empty())
        lines.back() += ' ';
    for (char c : word) {
        if (!lines.back().empty() && TextSize(dc, lines.back() + c).cx > width)
            lines.emplace_back();
        lines.back() += c;
    }
}

// Lines of at most width pixels, broken between words, and inside a word
// only when the word alone is wider.
std::vector<std::string> WrapText(HDC dc, const std::string &text, int width)
{
    std::vector<std::string> lines(1);
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        std::string word = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        std::string joined = lines.back().empty() ? word : lines.back() + " " + word;
        if (TextSize(dc, joined).cx <= width)
            lines.back() = joined;
        else if (!lines.back().empty() && TextSize(dc, word).cx <= width)
            lines.push_back(word);
        else
            AppendBroken(dc, word, width, lines);
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

struct ListEntry {
    std::string number;                 // empty for the line of a page without problems
    Severity severity;
    std::vector<std::string> lines;
};

std::vector<ListEntry> LayOutEntries(HDC dc, const PageProblems &found, int *textX)
{
    std::vector<ListEntry> entries;
    std::string widest = std::to_string(found.problems.size());
    *textX = kListPadding + (found.problems.empty() ? 0 : TextSize(dc, widest).cx + 4 + kListPadding);
    int width = kPictureWidth - *textX - kListPadding;
    for (const PageProblem &problem : found.problems)
        entries.push_back(ListEntry{std::to_string(problem.number), problem.severity,
                                    WrapText(dc, problem.text, width)});
    if (entries.empty()) {
        std::string clean = std::to_string(found.filesChecked) + (found.filesChecked == 1 ? " file" : " files")
            + " checked, no problems";
        entries.push_back(ListEntry{"", SeverityNote, WrapText(dc, clean, width)});
    }
    return entries;
}

int ListHeight(const std::vector<ListEntry> &entries, int lineHeight)
{
    int height = 2 * kListPadding;
    for (const ListEntry &entry : entries)
        height += static_cast<int>(entry.lines.size()) * lineHeight;
    return height + kEntryGap * static_cast<int>(entries.size() - 1);
}

void DrawEntries(HDC dc, const std::vector<ListEntry> &entries, int textX, int lineHeight, int height)
{
    FillArea(dc, RECT{0, 0, kPictureWidth, height}, RGB(255, 255, 255));
    int y = kListPadding;
    for (const ListEntry &entry : entries) {
        if (!entry.number.empty())
            DrawNumberBox(dc, kListPadding, y, entry.number, entry.severity);
        SetTextColor(dc, RGB(0, 0, 0));
        for (const std::string &line : entry.lines) {
            TextOutA(dc, textX, y, line.c_str(), static_cast<int>(line.size()));
            y += lineHeight;
        }
        y += kEntryGap;
    }
}

// The list drawn into a new bitmap of its height, through a context that
// already holds the list font for measuring.
HBITMAP DrawListWith(HDC dc, const PageProblems &found, int *height)
{
    int textX = 0;
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    std::vector<ListEntry> entries = LayOutEntries(dc, found, &textX);
    *height = ListHeight(entries, metrics.tmHeight);
    HBITMAP list = CreatePictureBitmap(kPictureWidth, *height);
    if (!list)
        return nullptr;
    HBITMAP oldBitmap = static_cast<HBITMAP>(SelectObject(dc, list));
    DrawEntries(dc, entries, textX, metrics.tmHeight, *height);
    SelectObject(dc, oldBitmap);
    return list;
}

} // namespace

void FrameProblemSpots(HBITMAP picture, const PageProblems &found)
{
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc)
        return;
    HBITMAP oldBitmap = static_cast<HBITMAP>(SelectObject(dc, picture));
    HFONT font = CreateListFont();
    HFONT oldFont = static_cast<HFONT>(SelectObject(dc, font));
    SetBkMode(dc, TRANSPARENT);
    for (size_t slot = 0; slot < found.hotSpots.size(); ++slot) {
        Severity worst = SeverityNote;
        std::string numbers;
        if (ProblemsOfSlot(found, static_cast<int>(slot), &worst, &numbers))
            FrameSpot(dc, found.hotSpots[slot], worst, numbers);
    }
    SelectObject(dc, oldFont);
    DeleteObject(font);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
}

HBITMAP DrawProblemList(const PageProblems &found, int *height)
{
    *height = 0;
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc)
        return nullptr;
    HFONT font = CreateListFont();
    HFONT oldFont = static_cast<HFONT>(SelectObject(dc, font));
    SetBkMode(dc, TRANSPARENT);
    HBITMAP list = DrawListWith(dc, found, height);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    DeleteDC(dc);
    return list;
}

HBITMAP StackPictures(HBITMAP top, int topHeight, HBITMAP bottom, int bottomHeight)
{
    HBITMAP stacked = CreatePictureBitmap(kPictureWidth, topHeight + bottomHeight);
    HDC dc = stacked ? CreateCompatibleDC(nullptr) : nullptr;
    HDC source = dc ? CreateCompatibleDC(dc) : nullptr;
    if (!source) {
        if (dc)
            DeleteDC(dc);
        if (stacked)
            DeleteObject(stacked);
        return nullptr;
    }
    HBITMAP oldStacked = static_cast<HBITMAP>(SelectObject(dc, stacked));
    HBITMAP oldSource = static_cast<HBITMAP>(SelectObject(source, top));
    BitBlt(dc, 0, 0, kPictureWidth, topHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, bottom);
    BitBlt(dc, 0, topHeight, kPictureWidth, bottomHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, oldSource);
    SelectObject(dc, oldStacked);
    DeleteDC(source);
    DeleteDC(dc);
    return stacked;
}
